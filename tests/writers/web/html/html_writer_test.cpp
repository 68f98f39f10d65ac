// The HTML writer: the viewer folder, the page list in index.html, the
// picture files, failures of the folder, and the page as Chromium shows it.

#include "writers/web/html/html_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "layout/model/image_output_stream.h"
#include "layout/model/page_link.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/web/html/html_assets.h"

namespace {

using namespace web_test;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::ScratchDir;

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

PdfRef<CHtmlWriter> OpenWriter(const std::string& folder) {
  PdfRef<CHtmlWriter> writer(static_cast<CHtmlWriter*>(NewHtmlWriter()));
  WideText path(std::wstring(folder.begin(), folder.end()));
  EXPECT_TRUE(writer->Open(&path)) << folder;
  return writer;
}

class Picture final : public CPageElement {
 public:
  Picture() : CPageElement(LayoutItemKind::kGraphic) { rect = CPdfiumRect::FromLRBT(10, 50, 10, 50); }
  bool WriteImage(IImageOutputStream* stream, PageImageType) const override { return stream->Write("jpg", 3) == 3; }
};

TEST(HtmlWriter, AnEmptyDocumentIsTheViewerWithoutPages) {
  const std::string folder = ScratchDir() + "/made/on/demand";
  PdfRef<CHtmlWriter> writer = OpenWriter(folder);
  EXPECT_EQ(writer->GetType(), 5u);
  EXPECT_FALSE(writer->QueryInterface(kLayoutPageObjectId, nullptr));
  EXPECT_TRUE(writer->SetOutputStream(nullptr));
  ASSERT_TRUE(writer->Save(nullptr));
  const std::string index = ReadText(folder + "/index.html");
  EXPECT_NE(index.find("<div id=\"pages\" class=\"pages page\"></div>"), std::string::npos);
  EXPECT_EQ(index.find("<!--"), std::string::npos) << "no marker left";
  for (const HtmlAsset& asset : HtmlViewerFiles()) {
    if (std::string(asset.path) == "index.html") continue;
    EXPECT_EQ(ReadFileBytes(folder + "/" + asset.path).size(), asset.size) << asset.path;
  }
  EXPECT_NE(ReadText(folder + "/js/vue.min.js").find("Vue.js v2.6.14"), std::string::npos);
}

// Each page is an element of the document, a box of the page's size, its
// text as markup rather than script strings; print gives every page on a
// sheet of its size.
TEST(HtmlWriter, PagesAreElementsOfTheDocument) {
  const std::string folder = ScratchDir() + "/pages";
  PdfRef<CHtmlWriter> writer = OpenWriter(folder);
  TestPage first;
  AddTextParagraph(AddFrame(first.page()), {L"it's", L"a\\b", L"</div>"}, 72, 700);
  first.page().pictureElements.push_back(std::make_shared<Picture>());
  TestPage second(792, 612);
  TestPage third;
  third.page().pictureElements.push_back(std::make_shared<Picture>());
  for (TestPage* page : {&first, &second, &third}) ASSERT_TRUE(writer->WritePage(page->object(), nullptr));
  ASSERT_TRUE(writer->Save(nullptr));
  const std::string index = ReadText(folder + "/index.html");
  const size_t pages = index.find("<div id=\"pages\"");
  ASSERT_NE(pages, std::string::npos);
  EXPECT_LT(pages, index.find("<script")) << "before the scripts";
  EXPECT_NE(index.find("it's a\\b &lt;/div&gt; ", pages), std::string::npos) << "text as markup, escaped";
  EXPECT_NE(index.find("<div class=\"page-view size-0\" id=\"page-1\" style=\"width:816.000000px;height:1056.000000px\">", pages),
            std::string::npos);
  EXPECT_NE(index.find("<div class=\"page-view size-1\" id=\"page-2\" style=\"width:1056.000000px;height:816.000000px\"></div>",
                       pages),
            std::string::npos)
      << "the empty second page, landscape";
  EXPECT_NE(index.find("<div class=\"page-view size-0\" id=\"page-3\"", pages), std::string::npos);
  EXPECT_NE(index.find("@page size-1 { size: 1056.000000px 816.000000px; margin: 0; }"), std::string::npos);
  EXPECT_EQ(index.find("size-2"), std::string::npos) << "one print size per distinct page size";
  EXPECT_NE(index.find("src =\"bgimg/bg00001.jpg\"", pages), std::string::npos);
  EXPECT_NE(index.find("src =\"bgimg/bg00002.jpg\"", pages), std::string::npos);
  EXPECT_EQ(ReadText(folder + "/bgimg/bg00002.jpg"), "jpg");
  EXPECT_FALSE(writer->WritePage(writer.Get(), nullptr)) << "not a page object";
  // A second Save writes the same files again.
  ASSERT_TRUE(writer->Save(nullptr));
  EXPECT_EQ(ReadText(folder + "/index.html"), index);
}

TEST(HtmlWriter, FoldersThatCannotBeHadFail) {
  PdfRef<CHtmlWriter> writer(static_cast<CHtmlWriter*>(NewHtmlWriter()));
  EXPECT_FALSE(writer->Open(nullptr));
  EXPECT_FALSE(writer->Save(nullptr)) << "no document";
  TestPage page;
  EXPECT_FALSE(writer->WritePage(page.object(), nullptr));
  const std::string file = ScratchDir() + "/plain-file";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(file, "x", 1));
  WideText underFile(std::wstring(file.begin(), file.end()) + L"/html");
  EXPECT_FALSE(writer->Open(&underFile)) << "a folder below a file";
  WideText empty(L"");
  EXPECT_FALSE(writer->Open(&empty)) << "no temporary folder in its place";
  EXPECT_FALSE(writer->Save(nullptr));

  const std::string folder = ScratchDir() + "/gone";
  PdfRef<CHtmlWriter> opened = OpenWriter(folder);
  ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  EXPECT_FALSE(opened->Save(nullptr)) << "the folder is gone";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && ln -s /nonexistent '" + folder + "/index.html'").c_str()), 0);
  EXPECT_FALSE(opened->Save(nullptr)) << "a link in index.html's place is not followed";
  struct stat status {};
  EXPECT_NE(stat("/nonexistent", &status), 0);
}

// Chromium runs the viewer page: the page markup is shown as HTML, not
// compiled as a template, and every page has its entry.
TEST(HtmlWriter, ChromiumShowsTheFirstPageAndOneEntryPerPage) {
  if (!vantrel::testing::ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string folder = ScratchDir() + "/viewer";
  PdfRef<CHtmlWriter> writer = OpenWriter(folder);
  TestPage first;
  CTextFrame& frame = AddFrame(first.page());
  AddTextParagraph(frame, {L"{{1+1}}", L"<b>bold?</b>"}, 72, 700);
  PageLink toThird;
  toThird.kind = PageLinkKind::kDestination;
  toThird.target = L"2";
  AddTextParagraph(frame, {L"jump"}, 72, 650).lines.front()->words.front()->link = &toThird;
  TestPage second(792, 612);
  AddTextParagraph(AddFrame(second.page()), {L"second-page-text"}, 72, 500);
  TestPage third;
  for (TestPage* page : {&first, &second, &third}) ASSERT_TRUE(writer->WritePage(page->object(), nullptr));
  ASSERT_TRUE(writer->Save(nullptr));
  const auto result = vantrel::testing::RunToolUncached(
      {"timeout", "120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=3000",
       "--dump-dom", "file://" + folder + "/index.html"});
  ASSERT_EQ(result.exitCode, 0);
  // What the page shows: the document before its scripts.
  const std::string dom = result.output.substr(0, result.output.find("<script"));
  EXPECT_NE(dom.find("{{1+1}} "), std::string::npos) << "page text stays literal";
  EXPECT_NE(dom.find("&lt;b&gt;bold?&lt;/b&gt;"), std::string::npos);
  // Every page is in the document; the viewer shows the current one.
  const size_t pageTwo = dom.find("id=\"page-2\"");
  ASSERT_NE(pageTwo, std::string::npos);
  EXPECT_NE(dom.find("display: none", pageTwo), std::string::npos) << "page 2 is hidden on screen";
  EXPECT_LT(dom.find("class=\"content page"), dom.find("id=\"page-1\"")) << "pages inside the viewer's content box";
  EXPECT_NE(dom.find("second-page-text"), std::string::npos);
  EXPECT_NE(dom.find("onclick=\"gotoPage(3)\""), std::string::npos);
  for (const char* entry : {"page 1</li>", "page 2</li>", "page 3</li>", "Bookmark 3</li>"})
    EXPECT_NE(dom.find(entry), std::string::npos) << entry;
  EXPECT_EQ(dom.find("page 4</li>"), std::string::npos);
  EXPECT_NE(dom.find("<option value=\"3\">page 3</option>"), std::string::npos);
  // Print gives every page, each on a sheet of its own size.
  const std::string printed = folder + "/print.pdf";
  const auto print = vantrel::testing::RunToolUncached(
      {"timeout", "120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=3000",
       "--no-pdf-header-footer", "--print-to-pdf=" + printed, "file://" + folder + "/index.html"});
  ASSERT_EQ(print.exitCode, 0);
  const auto info = vantrel::testing::RunToolUncached({"pdfinfo", "-f", "1", "-l", "9", printed});
  EXPECT_NE(info.output.find("Pages:           3"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page    2 size:  792 x 612"), std::string::npos) << info.output;
  const auto text = vantrel::testing::RunToolUncached({"pdftotext", printed, "-"});
  EXPECT_NE(text.output.find("second-page-text"), std::string::npos);
}

// The source's text and the text of Chromium's print of its HTML
// conversion into `folderName`, both read by pdftotext.
struct PrintedTexts {
  std::string source;
  std::string copy;
};

void PrintThroughChromium(const std::string& name, const std::string& folderName, PrintedTexts& texts) {
  const std::string folder = ScratchDir() + "/" + folderName;
  const auto run = vantrel::testing::RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh",
                                                      vantrel::testing::BinaryDir() + "/bin/vantrel", "convert",
                                                      vantrel::testing::CorpusPath(name), folder, "--format", "html",
                                                      "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = folder + "/print.pdf";
  const auto print = vantrel::testing::RunToolUncached(
      {"timeout", "120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=5000",
       "--no-pdf-header-footer", "--print-to-pdf=" + printed, "file://" + folder + "/index.html"});
  ASSERT_EQ(print.exitCode, 0);
  texts.source = vantrel::testing::PdfText(vantrel::testing::CorpusPath(name));
  texts.copy = vantrel::testing::PdfText(printed);
}

// How often `word` stands as a whole blank-separated word in `text`.
size_t CountWord(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  size_t n = 0;
  for (std::string w; words >> w;) n += w == word ? 1 : 0;
  return n;
}

// The math sample of Word printed by Chromium: the limits of its
// integrals, side by side on one baseline, print apart as the source's
// words (five standalone infinity signs), not pulled together; the letters
// under a vector arrow print as their own words, not run into the arrow;
// "d", its italic theta and the bracket a sliver apart print as one word.
TEST(HtmlWriter, ChromiumPrintsLimitsOfIntegralsApart) {
  if (!vantrel::testing::ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  PrintedTexts texts;
  ASSERT_NO_FATAL_FAILURE(PrintThroughChromium("real/test-word-latinmodern_math.pdf", "latinmodern-html", texts));
  const std::string& source = texts.source;
  const std::string& copy = texts.copy;
  EXPECT_EQ(CountWord(source, "\u221E"), 5u);
  // Infinity, "dr" (twice), "dS" and "d theta ]".
  for (const char* word :
       {"\u221E", "\U0001D451\U0001D45F", "\U0001D451\U0001D446", "\U0001D451\U0001D703]"}) {
    SCOPED_TRACE(word);
    EXPECT_GE(CountWord(source, word), 1u);
    EXPECT_EQ(CountWord(copy, word), CountWord(source, word));
  }
}

// The man page printed by Chromium: an option's bold name, its roman "="
// and its italic value stand a sliver apart (0.33 to 0.42 point at 10) and
// print as one word, as pdftotext reads the source, not split at each
// change of font.
TEST(HtmlWriter, ChromiumPrintsOptionsOfMixedFontsAsOneWord) {
  if (!vantrel::testing::ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  PrintedTexts texts;
  ASSERT_NO_FATAL_FAILURE(PrintThroughChromium("gs-manpage.pdf", "manpage-html", texts));
  const std::string& source = texts.source;
  const std::string& copy = texts.copy;
  for (const char* word : {"\u2212\u2212sort=none", "\u2212\u2212block\u2212size=SIZE", "[FILE]..."}) {
    SCOPED_TRACE(word);
    EXPECT_GE(CountWord(source, word), 1u);
    EXPECT_EQ(CountWord(copy, word), CountWord(source, word));
  }
}

}  // namespace
