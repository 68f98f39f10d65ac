// The writer's page slot on laid-out pages: every page goes through the
// page exporter into the package, pictures are numbered through the
// document, and the saved document reads back in the reference tools.

#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/text_column.h"
#include "layout/pipeline/page_image_builder.h"
#include "tests/layout/export/export_fixture.h"
#include "tests/support/office_tools.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_writer.h"

namespace {

using namespace vantrel::testing;
using export_test::DeviceBox;
using export_test::MakeWord;
using export_test::TestPage;
using Words = std::vector<std::unique_ptr<CTextWord>>;

// A main frame of one band with two columns, each one block of lines.
std::shared_ptr<CTextFrame> TwoColumnFrame(TestPage& page, const std::wstring& tag) {
  std::vector<std::unique_ptr<CTextColumn>> columns;
  for (int c = 0; c < 2; ++c) {
    std::vector<std::unique_ptr<CTextLine>> lines;
    for (int i = 0; i < 3; ++i) {
      const float x = 72.0f + 250.0f * c;
      const float y = 300.0f + 14.0f * i;
      Words words;
      words.push_back(MakeWord(page, tag + L"c" + std::to_wstring(c) + L"l" + std::to_wstring(i),
                               {x, y, x + 60, y + 12}, L"Arial", 12));
      words.push_back(MakeWord(page, L"words", {x + 64, y, x + 100, y + 12}, L"Arial", 12));
      lines.push_back(export_test::MakeLine(std::move(words)));
    }
    std::vector<std::unique_ptr<CTextParagraph>> blocks;
    blocks.push_back(export_test::MakeBlock(std::move(lines)));
    columns.push_back(export_test::MakeColumn(std::move(blocks)));
  }
  std::vector<std::shared_ptr<CTextBand>> bands;
  bands.push_back(export_test::MakeBand(std::move(columns)));
  auto frame = export_test::MakeFrame(std::move(bands));
  frame->mainFrame = true;
  return frame;
}

// A page with two pictures, filled and stroked paths, a 2 x 2 table and a
// two-column main frame.
struct WriterPage {
  explicit WriterPage(const std::wstring& tag)
      : page{612, 792, "",
             "1 0 0 rg 100 600 80 40 re f 0 0 1 RG 2 w 300 700 m 400 720 l S 0 1 0 rg 450 100 50 50 re f"} {
    EXPECT_TRUE(builder->Render(true, 72));
    export_test::AddPathElements(page);
    page.Page().pictureElements.push_back(builder->MakePicture(page.PageRect({100, 152, 180, 192}), &page.Page()));
    page.Page().pictureElements.push_back(builder->MakePicture(page.PageRect({20, 20, 60, 60}), &page.Page()));
    page.Page().items.push_back(TwoColumnFrame(page, tag));
    grid = export_test::MakeTableGrid(2, 2, page.PageRect({100, 500, 300, 540}), 1.0f);
    page.Page().tables.push_back(grid.table);
  }
  TestPage page;
  std::shared_ptr<CPageImageBuilder> builder = std::make_shared<CPageImageBuilder>(page.EnginePage());
  export_test::TestGrid grid;
};

std::vector<std::string> FilesIn(const std::wstring& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(Narrow(folder).c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// A new Word writer opened on a scratch folder, its output going to
// `stream`; `ok` when both steps succeeded. The test releases the writer.
struct OpenedWriter {
  OpenedWriter() : ok(writer->Open(&folder) && writer->SetOutputStream(&holder)) {}
  CDocxWriter* writer = static_cast<CDocxWriter*>(NewDocxWriter());
  TestWideString folder{Wide(ScratchDir())};
  TestMemoryStream stream;
  TestStreamHolder holder{&stream};
  bool ok;
};

TEST(DocxWriterPages, LaidOutPagesReachThePackageThroughThePageExporter) {
  WriterPage first(L"one"), second(L"two");
  OpenedWriter opened;
  ASSERT_TRUE(opened.ok);
  CDocxWriter* writer = opened.writer;
  ASSERT_TRUE(writer->WritePageInternal(&first.page.Page(), nullptr));
  ASSERT_TRUE(writer->WritePageInternal(&second.page.Page(), nullptr));
  ASSERT_TRUE(writer->Save(nullptr));
  EXPECT_FALSE(writer->WritePageInternal(&first.page.Page(), nullptr)) << "a closed document";
  writer->Release();

  const std::string docx = WriteDocx(opened.stream.bytes, "pages.docx");
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  std::set<std::string> pictures;
  for (const std::string& entry : ZipEntries(docx)) {
    if (entry.rfind("word/media/", 0) == 0 && entry.back() != '/') pictures.insert(entry);
  }
  EXPECT_EQ(DocxPackageProblems(docx), "");
  EXPECT_EQ(pictures, (std::set<std::string>{"word/media/image1.jpg", "word/media/image2.jpg",
                                             "word/media/image3.jpg", "word/media/image4.jpg"}));
  EXPECT_NE(ZipEntry(docx, "docProps/app.xml").find("<Pages>2</Pages>"), std::string::npos);

  auto read = RunDebianPython(R"(
import sys, docx
from docx.enum.section import WD_SECTION
d = docx.Document(sys.argv[1])
for s in d.sections:
    cols = s._sectPr.find('{http://schemas.openxmlformats.org/wordprocessingml/2006/main}cols')
    num = cols.get('{http://schemas.openxmlformats.org/wordprocessingml/2006/main}num') if cols is not None else None
    print('new' if s.start_type == WD_SECTION.NEW_PAGE else 'cont', s.page_width.twips, s.page_height.twips, num)
print('tables', [(len(t.rows), len(t.columns)) for t in d.tables])
)",
                              {docx});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  // Per page: the band of two columns, which starts the page, and the band
  // the exporter made for the table beside the frame.
  EXPECT_EQ(read.output,
            "new 12240 15840 2\ncont 12240 15840 None\n"
            "new 12240 15840 2\ncont 12240 15840 None\n"
            "tables [(2, 2), (2, 2)]\n");

  std::string pdf = ConvertWithLibreOffice(docx);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 2);
  // The words are spaced out to the width of their boxes.
  std::string text = PdfText(pdf);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  for (const char* word : {"onec0l0", "onec1l2", "twoc0l1", "twoc1l2"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
}

// Three pages written into one document; with `prepared`, the second and
// third are exported ahead on threads of their own, both before the
// second is written, as the layout lanes do. Every part of the package by
// name.
std::map<std::string, std::string> WriteThreePages(bool prepared, const std::string& name) {
  WriterPage first(L"one"), second(L"two"), third(L"three");
  OpenedWriter opened;
  EXPECT_TRUE(opened.ok);
  CDocxWriter* writer = opened.writer;
  EXPECT_TRUE(writer->WritePageInternal(&first.page.Page(), nullptr));
  if (prepared) {
    std::thread one([&] { writer->PreparePage(second.page.Page()); });
    std::thread two([&] { writer->PreparePage(third.page.Page()); });
    one.join();
    two.join();
    EXPECT_NE(second.page.Page().writerAhead, nullptr);
  }
  EXPECT_TRUE(writer->WritePageInternal(&second.page.Page(), nullptr));
  EXPECT_TRUE(writer->WritePageInternal(&third.page.Page(), nullptr));
  EXPECT_EQ(third.page.Page().writerAhead, nullptr) << "the writer takes what was prepared";
  EXPECT_TRUE(writer->Save(nullptr));
  writer->Release();
  const std::string docx = WriteDocx(opened.stream.bytes, name);
  std::map<std::string, std::string> parts;
  for (const std::string& entry : ZipEntries(docx)) {
    if (entry.back() != '/') parts[entry] = ZipEntry(docx, entry);
  }
  return parts;
}

TEST(DocxWriterPages, PagesExportedAheadOnOtherThreadsGiveTheSameDocument) {
  const auto atTurn = WriteThreePages(false, "at-turn.docx");
  const auto ahead = WriteThreePages(true, "ahead.docx");
  ASSERT_EQ(atTurn.size(), ahead.size());
  for (const auto& [name, data] : atTurn) {
    auto found = ahead.find(name);
    ASSERT_NE(found, ahead.end()) << name;
    EXPECT_TRUE(found->second == data) << "part " << name << " differs";
  }
  // What the later pages take from the earlier ones: drawing numbers,
  // picture relationships and each page's bookmark (three paths and two
  // pictures a page).
  const std::string& body = atTurn.at("word/document.xml");
  for (const char* text : {"id=\"polygon9\"", "r:id=\"rId10\"", "w:name=\"_bookmark2\""}) {
    EXPECT_NE(body.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(atTurn.count("word/media/image6.jpg"), 1u);
}

// Pictures go from the page exporter to the package in memory: pages
// exported at their turn or ahead on other threads, written or never
// written, make no temporary folder and no picture file, and the saved
// package holds the written pages' pictures.
TEST(DocxWriterPages, PicturesReachThePackageWithoutAnyFile) {
  WriterPage turn(L"turn"), pictured(L"pictured"), beside(L"beside"), dropped(L"dropped");
  OpenedWriter opened;
  ASSERT_TRUE(opened.ok);
  CDocxWriter* writer = opened.writer;
  const std::string temp = ScratchDir();
  const char* before = getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", temp.c_str(), 1);
  const bool first = writer->WritePageInternal(&turn.page.Page(), nullptr);
  std::thread lane([&] { writer->PreparePage(pictured.page.Page()); });
  std::thread other([&] { writer->PreparePage(beside.page.Page()); });
  std::thread third([&] { writer->PreparePage(dropped.page.Page()); });
  lane.join();
  other.join();
  third.join();
  if (before) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_TRUE(first);
  EXPECT_NE(pictured.page.Page().writerAhead, nullptr);
  EXPECT_NE(dropped.page.Page().writerAhead, nullptr);
  EXPECT_TRUE(FilesIn(Wide(temp)).empty()) << "no temporary folder";
  const std::wstring media = writer->GetDocument()->GetFolder() + L"/word/media";
  dropped.page.Page().writerAhead.reset();
  EXPECT_TRUE(writer->WritePageInternal(&pictured.page.Page(), nullptr));
  EXPECT_TRUE(writer->WritePageInternal(&beside.page.Page(), nullptr));
  EXPECT_TRUE(FilesIn(media).empty()) << "the pictures are held until the save";
  ASSERT_TRUE(writer->Save(nullptr));
  writer->Release();
  EXPECT_TRUE(FilesIn(Wide(temp)).empty());
  const std::string docx = WriteDocx(opened.stream.bytes, "held.docx");
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  std::vector<std::string> pictures;
  for (const std::string& entry : ZipEntries(docx)) {
    if (entry.rfind("word/media/", 0) == 0 && entry.back() != '/') pictures.push_back(entry);
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"word/media/image1.jpg", "word/media/image2.jpg",
                                                "word/media/image3.jpg", "word/media/image4.jpg",
                                                "word/media/image5.jpg", "word/media/image6.jpg"}))
      << "two pictures for each page written, in name order";
  for (const std::string& picture : pictures) {
    const std::string bytes = ZipEntry(docx, picture);
    ASSERT_GE(bytes.size(), 2u) << picture;
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << picture;
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8) << picture;
  }
  EXPECT_EQ(DocxPackageProblems(docx), "");
}

TEST(DocxWriterPages, APictureThePackageCannotStoreFailsThePageAtItsTurnOrExportedAhead) {
  for (bool prepared : {false, true}) {
    WriterPage page(L"one");
    auto* writer = static_cast<CDocxWriter*>(NewDocxWriter());
    TestWideString folder(Wide(ScratchDir()));
    ASSERT_TRUE(writer->Open(&folder));
    // A file where the media folder goes: no picture can be stored.
    const std::string media = Narrow(writer->GetDocument()->GetFolder()) + "/word/media";
    std::ofstream(media) << "x";
    if (prepared) {
      std::thread lane([&] { writer->PreparePage(page.page.Page()); });
      lane.join();
    }
    EXPECT_FALSE(writer->WritePageInternal(&page.page.Page(), nullptr)) << prepared;
    writer->Release();
  }
}

}  // namespace
