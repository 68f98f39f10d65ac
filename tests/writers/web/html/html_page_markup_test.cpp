// A page's markup prepared ahead, on another thread, and written at the
// page's turn: the markup, the pictures' names and files and the page's
// failure are those of the page built at its turn.

#include "writers/web/html/html_page_markup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/table_cell.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_paths.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/web/html/html_document.h"
#include "writers/web/html/html_page_builder.h"

namespace {

using namespace web_test;

// A page of text around pictures: two on the same area (inline mode drops
// the second), one that writes nothing, one between two paragraphs in
// reading order, and a table with a filled cell.
void FillPage(CLayoutPage& page) {
  CTextFrame& frame = AddFrame(page);
  CTextParagraph& first = AddTextParagraph(frame, {L"first", L"words"}, 72, 700);
  first.orderNumber = 1;
  CTextParagraph& last = AddTextParagraph(frame, {L"last", L"<&>"}, 72, 300);
  last.orderNumber = 9;
  const uint64_t orders[] = {5, 6, 7, 8};
  const CPdfiumRect areas[] = {CPdfiumRect::FromLRBT(0, 100, 400, 500), CPdfiumRect::FromLRBT(0, 100, 400, 500),
                               CPdfiumRect::FromLRBT(300, 400, 0, 100), CPdfiumRect::FromLRBT(200, 260, 500, 560)};
  for (int i = 0; i < 4; ++i) {
    auto picture = std::make_shared<LargePicture>(areas[i], i == 2);
    picture->orderNumber = orders[i];
    page.pictureElements.push_back(picture);
  }
  CTableGrid& grid = AddTable(page, {100, 150, 200}, {72, 172, 272}, {{0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 2}});
  grid.GetCellAt(1, 0)->source->fillColor = 0xFFADD8E6;
}

// What writing a page left: its markup, the names asked for and the files.
struct Written {
  std::wstring markup;
  std::vector<std::wstring> names;
  std::vector<size_t> fileSizes;
  bool failed = false;
};

Written WritePage(CLayoutPage& page, bool inlineMode, const std::string& folder,
                  const std::function<void(std::wstring&, CLayoutPage&, const HtmlPageOptions&)>& write) {
  Written result;
  HtmlPageOptions options;
  options.InlineMode = inlineMode;
  options.PictureWriteFailed = &result.failed;
  const std::wstring wide(folder.begin(), folder.end());
  options.BackgroundImageNamer = [&]() {
    const std::wstring name = L"bg" + std::to_wstring(result.names.size() + 1) + L".jpg";
    result.names.push_back(name);
    return std::make_pair(wide + L"/" + name, name);
  };
  write(result.markup, page, options);
  for (const std::wstring& name : result.names) {
    const std::string path = folder + "/" + std::string(name.begin(), name.end());
    result.fileSizes.push_back(vantrel::testing::ReadFileBytes(path).size());
    std::remove(path.c_str());
  }
  return result;
}

void BuildNow(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options) {
  CHtmlPageBuilder::Build(out, page, options);
}

void ExpectSame(const Written& prepared, const Written& built, const char* what) {
  EXPECT_EQ(prepared.markup, built.markup) << what;
  EXPECT_EQ(prepared.names, built.names) << what;
  EXPECT_EQ(prepared.fileSizes, built.fileSizes) << what;
  EXPECT_EQ(prepared.failed, built.failed) << what;
}

TEST(HtmlPageMarkup, APagePreparedOnAnotherThreadWritesAsOneBuiltAtItsTurn) {
  const std::string folder = vantrel::testing::ScratchDir();
  for (const bool inlineMode : {false, true}) {
    TestPage built;
    FillPage(built.page());
    const Written expected = WritePage(built.page(), inlineMode, folder, BuildNow);
    ASSERT_GE(expected.names.size(), 3u) << inlineMode;
    ASSERT_NE(expected.markup.find(L"<img "), std::wstring::npos);

    TestPage prepared;
    FillPage(prepared.page());
    std::thread([&] { prepared.page().writerAhead = CHtmlPageMarkup::Build(prepared.page(), inlineMode); }).join();
    ASSERT_TRUE(prepared.page().writerAhead);
    const Written got = WritePage(prepared.page(), inlineMode, folder, WriteHtmlPageMarkup);
    ExpectSame(got, expected, inlineMode ? "inline" : "positioned");
    EXPECT_FALSE(prepared.page().writerAhead) << "the markup is let go once written";
    // The tree's line and paragraph boxes were written back on the lane.
    EXPECT_EQ(prepared.page().items.front()->bands.front()->columns.front()->paragraphs.front()->rect,
              built.page().items.front()->bands.front()->columns.front()->paragraphs.front()->rect);
  }
}

// Markup prepared in the other mode, or no markup, leaves the page to the
// builder.
TEST(HtmlPageMarkup, MarkupOfTheOtherModeIsBuiltAnew) {
  const std::string folder = vantrel::testing::ScratchDir();
  for (const bool inlineMode : {false, true}) {
    TestPage built;
    FillPage(built.page());
    const Written expected = WritePage(built.page(), inlineMode, folder, BuildNow);
    TestPage prepared;
    FillPage(prepared.page());
    prepared.page().writerAhead = CHtmlPageMarkup::Build(prepared.page(), !inlineMode);
    ExpectSame(WritePage(prepared.page(), inlineMode, folder, WriteHtmlPageMarkup), expected, "other mode");
    TestPage plain;
    FillPage(plain.page());
    ExpectSame(WritePage(plain.page(), inlineMode, folder, WriteHtmlPageMarkup), expected, "not prepared");
  }
}

// A picture the disk refuses at the page's turn fails a prepared page as
// it fails one built then, at the builder and through the HTML document.
TEST(HtmlPageMarkup, APictureTheDiskRefusesFailsAPreparedPage) {
  const std::string folder = vantrel::testing::ScratchDir();
  const std::wstring wide(folder.begin(), folder.end());
  TestPage built;
  FillPage(built.page());
  std::unique_ptr<vantrel::testing::FileSizeLimit> full = std::make_unique<vantrel::testing::FileSizeLimit>(16 * 1024);
  const Written expected = WritePage(built.page(), false, folder, BuildNow);
  full.reset();
  ASSERT_TRUE(expected.failed);

  TestPage prepared;
  FillPage(prepared.page());
  prepared.page().writerAhead = CHtmlPageMarkup::Build(prepared.page(), false);
  full = std::make_unique<vantrel::testing::FileSizeLimit>(16 * 1024);
  const Written got = WritePage(prepared.page(), false, folder, WriteHtmlPageMarkup);
  full.reset();
  ExpectSame(got, expected, "refused");

  std::shared_ptr<CHtmlDocument> html = CHtmlDocument::Create(wide + L"/html");
  ASSERT_TRUE(html);
  TestPage page;
  FillPage(page.page());
  page.page().writerAhead = CHtmlPageMarkup::Build(page.page(), false);
  full = std::make_unique<vantrel::testing::FileSizeLimit>(16 * 1024);
  EXPECT_FALSE(html->WritePage(page.page()));
  full.reset();
}

}  // namespace
