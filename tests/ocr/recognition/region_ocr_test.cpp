// Character OCR of page-image regions with the real engine: the title line
// of a scan is read, and empty, zero-area, outside and unreadable inputs
// give no characters; the work file never outlives the call. With the
// scripted engine: a table gives the characters of its text cells only.

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include "api/file_utils.h"
#include "ocr/engine/fr_engine_ptr.h"
#include "ocr/recognition/region_ocr.h"
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_page_model.h"
#include "platform/ocr/ocr_text.h"
#include "tests/support/ocr_double/ocr_double.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// The names in the library's private temporary folder.
std::vector<std::string> TempFolderEntries() {
  // Asks for a temporary path only to learn the folder: the probe is deleted at once so that it is
  // not listed, and the text before the last slash is kept, so /a/b/x gives /a/b.
  std::string probe;
  if (!GetTempFilePath(&probe)) return {"<no temporary folder>"};
  unlink(probe.c_str());
  std::string folder = probe.substr(0, probe.rfind('/'));
  std::vector<std::string> names;
  if (DIR* listing = opendir(folder.c_str())) {
    while (dirent* entry = readdir(listing)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  return names;
}

// Joins the records in their own order, line breaks included, so a comparison checks both the
// characters and the reading order.
std::string Text(const std::vector<OcrCharRecord>& records) {
  std::wstring text;
  for (const OcrCharRecord& record : records) text += record.text;
  return ocr::OcrUtf8(text);
}

TEST(RegionOcr, TheTitleOfAScanIsReadAndNothingStaysBehind) {
  // No scripted engine is installed in this test, so the load starts the real one.
  CFREnginePtr engine = LoadFREngine();
  ASSERT_TRUE(engine) << "Tesseract is installed with the build";
  std::string stem = vantrel::testing::ScratchDir() + "/page";
  // With -singlefile the tool writes exactly the stem plus .png, without a page number, which is
  // the name used below.
  ASSERT_EQ(vantrel::testing::RunToolUncached(
                {"pdftoppm", "-r", "300", "-png", "-singlefile", vantrel::testing::CorpusPath("scan-jpx.pdf"), stem})
                .exitCode,
            0);
  std::wstring image = ocr::OcrWideFromUtf8((stem + ".png").c_str());
  // Taken after the engine has started and the scan is rendered, so a later difference can only
  // come from the recognition calls.
  std::vector<std::string> before = TempFolderEntries();

  // The top eighth of the page holds the running title.
  std::vector<OcrCharRecord> title;
  // The order is left, right, bottom, top, and y grows downwards: this is a strip 1994 wide
  // reaching from 0 at the top edge down to 320.
  RecognizeImageRegion(engine, L"English", image, CPdfiumRect::FromLRBT(0, 1994, 320, 0), &title);
  std::string text = Text(title);
  EXPECT_NE(text.find("Annual"), std::string::npos) << text;
  for (const OcrCharRecord& record : title) {
    EXPECT_LE(record.left, record.right);
    EXPECT_LE(record.top, record.bottom);
    EXPECT_GE(record.value, 0);
    EXPECT_LE(record.value, 100);
  }

  struct Case {
    const char* name;
    std::wstring path;
    CPdfiumRect region;
  };
  // The outside case is well formed, with left below right and top below bottom, so only its
  // position can make it empty. The reversed case lies within the page but has left 500 and right
  // 100.
  const Case cases[] = {
      {"zero area", image, CPdfiumRect::FromLRBT(100, 100, 200, 200)},
      {"reversed", image, CPdfiumRect::FromLRBT(500, 100, 100, 500)},
      {"outside the image", image, CPdfiumRect::FromLRBT(50000, 60000, 60000, 50000)},
      {"no image", L"/nonexistent/page.png", CPdfiumRect::FromLRBT(0, 100, 100, 0)},
      {"not an image", ocr::OcrWideFromUtf8(vantrel::testing::CorpusPath("dmg-not-a-pdf.pdf").c_str()),
       CPdfiumRect::FromLRBT(0, 100, 100, 0)},
  };
  for (const Case& c : cases) {
    std::vector<OcrCharRecord> records;
    RecognizeImageRegion(engine, L"", c.path, c.region, &records);
    EXPECT_TRUE(records.empty()) << c.name << ": " << Text(records);
  }
  // Compared once after the good call and all the failing ones, so the early exits have to clean
  // up too.
  EXPECT_EQ(TempFolderEntries(), before) << "no work file left behind";
  // A null output list must be tolerated. There is nothing to compare; returning at all is the
  // check.
  RecognizeImageRegion(engine, L"", image, CPdfiumRect::FromLRBT(0, 100, 100, 0), nullptr);
}

TEST(RegionOcr, ATableGivesTheCharactersOfItsTextCellsOnly) {
  ocr_double::ScriptedOcrEngine scripted;
  ocr_double::ScopedEngine scoped(&scripted);
  CFREnginePtr engine = LoadFREngine();
  ASSERT_TRUE(engine);
  // The three text blocks are only raw material: they become cells further down, and the block
  // list is then replaced, which makes item 0 the table.
  auto layout = ocr_double::TextPage({{{L"ab"}}, {{L"inner"}}, {{L"cd"}}});
  ocr::OcrBlockModel picture;
  picture.type = ocr::kOcrBlockPicture;
  picture.region = {ocr::OcrBox{0, 0, 10, 10}};
  ocr::OcrBlockModel nested;
  nested.type = ocr::kOcrBlockTable;
  nested.cells = {layout->blocks[1]};
  ocr::OcrBlockModel table;
  table.type = ocr::kOcrBlockTable;
  // The picture and the nested table sit between the two text cells, so cd is found only if the
  // walk carries on past cells it skips.
  table.cells = {layout->blocks[0], picture, nested, layout->blocks[2]};
  layout->blocks = {table};

  ocr::OcrPtr<ocr::IOcrLayout> pageLayout(ocr::NewOcrLayout(layout, nullptr));
  ocr::OcrPtr<ocr::IOcrBlocks> blocks;
  ASSERT_EQ(pageLayout->GetBlocks(blocks.Out()), ocr::kOcrOk);
  ocr::OcrPtr<ocr::IOcrBlock> block;
  ASSERT_EQ(blocks->GetItem(0, block.Out()), ocr::kOcrOk);
  ocr::OcrPtr<ocr::IOcrTableBlock> view;
  ASSERT_EQ(block->GetTableBlock(view.Out()), ocr::kOcrOk);
  std::vector<OcrCharRecord> records;
  CollectTableChars(engine, view.Get(), &records);
  // Each cell's paragraph ends with a line break; the picture and the
  // table inside the table add nothing.
  EXPECT_EQ(Text(records), "ab\ncd\n");
  // Guards the indexing below. Records come in cell order, so the first one is the a of ab.
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].left, 100);
  EXPECT_EQ(records[0].right, 150);
}

}  // namespace
