// The page exporter on recording targets: page setup and margin fitting,
// the three passes and their order, main frames, groups, stacking and the
// first-item test of shapes.

#include <gtest/gtest.h>

#include "layout/export/page_exporter.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_column.h"
#include "tests/layout/export/export_fixture.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/support/recording_layout_target.h"

namespace {

using export_test::CallLog;
using export_test::DeviceBox;
using export_test::MakeWord;
using export_test::TestPage;

struct Export {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<ILayoutTarget> target;
  std::shared_ptr<CPageExporter> exporter;

  explicit Export(uint32_t kind = kLayoutTargetDocx) {
    target = export_test::MakeRecordingLayoutTarget(kind, log);
    exporter = std::make_shared<CPageExporter>(target, L"");
  }
  // Calls named in `calls`, in order.
  std::vector<std::string> Run(CLayoutPage& page, const std::set<std::string>& calls) {
    EXPECT_TRUE(exporter->ExportPage(&page));
    return log->Texts(calls);
  }
};

// A frame with direction 0 whose rectangle is the device box.
std::shared_ptr<CTextFrame> FrameOver(TestPage& page, const DeviceBox& box) {
  auto frame = std::make_shared<CTextFrame>();
  frame->rect = page.PageRect(box);
  return frame;
}

const std::set<std::string> kSetup = {"SetPageSize",   "SetLeftMargin",     "SetRightMargin",   "SetTopMargin",
                                      "SetBottomMargin", "SetHeaderDistance", "SetFooterDistance"};

TEST(PageExporter, NoPageBuilderEndsThePageQuietly) {
  TestPage page;
  page.Page().items.push_back(FrameOver(page, {100, 100, 200, 200}));
  Export run;
  run.log->AnswerNothing("ILayoutTarget.StartPage");
  EXPECT_TRUE(run.exporter->ExportPage(&page.Page()));
  ASSERT_EQ(run.log->Calls().size(), 1u);
  EXPECT_EQ(run.log->Calls()[0].call, "StartPage");
}

// The defaults, then the bottom margin capped at 992 when the content
// leaves more room below.
TEST(PageExporter, DefaultMarginsAndDistancesOnAPageWithRoomEverywhere) {
  TestPage page;
  page.Page().items.push_back(FrameOver(page, {200, 200, 300, 300}));
  Export run;
  EXPECT_EQ(run.Run(page.Page(), kSetup),
            (std::vector<std::string>{"SetPageSize(12240,15840)", "SetLeftMargin(1800)", "SetRightMargin(1800)",
                                      "SetTopMargin(1440)", "SetBottomMargin(1440)", "SetHeaderDistance(851)",
                                      "SetFooterDistance(992)", "SetBottomMargin(992)"}));
}

// The argument of the last call of that name; -1 without one.
int64_t LastValue(const CallLog& log, const std::string& call, size_t arg = 0) {
  auto calls = log.Find(call, "ILayoutPage");
  return calls.empty() ? -1 : std::stoll(calls.back().args[arg]);
}

TEST(PageExporter, MarginsShrinkTowardTheContentAndThePageKeepsItsSize) {
  struct Case {
    const char* name;
    DeviceBox content;
    bool vertical;
    int64_t height, left, right, top, bottom, header, footer;
  } cases[] = {
      // 10 pt above the lower edge: below = 200 twips leaves no 15 pt, the
      // page keeps its height and the bottom margin is SmallMargin (300).
      {"near the lower edge", {100, 100, 300, 782}, false, 15840, 1800, 1800, 1440, 11, 851, 11},
      // Content past the lower edge: the same smallest margin.
      {"past the lower edge", {100, 100, 300, 800}, false, 15840, 1800, 1800, 1440, 11, 851, 11},
      // Touching the right edge: SmallMargin (100) = 4 twips.
      {"touching the right edge", {100, 100, 612, 300}, false, 15840, 1800, 4, 1440, 992, 851, 992},
      // Content near the upper left corner pulls those margins in.
      {"near the upper left", {10, 20, 300, 300}, false, 15840, 200, 1800, 400, 992, 400, 992},
      // A vertical page: left and right 1440, top and bottom 1800 to start;
      // the bottom keeps 5 points, with no cap.
      {"vertical near the lower edge", {100, 100, 300, 782}, true, 15840, 1440, 1440, 1800, 100, 851, 100},
  };
  for (const Case& c : cases) {
    TestPage page;
    auto frame = FrameOver(page, c.content);
    frame->mainFrame = true;
    frame->vertical = c.vertical;
    page.Page().items.push_back(frame);
    Export run;
    run.Run(page.Page(), {});
    EXPECT_EQ(LastValue(*run.log, "SetPageSize", 1), c.height) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetLeftMargin"), c.left) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetRightMargin"), c.right) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetTopMargin"), c.top) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetBottomMargin"), c.bottom) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetHeaderDistance"), c.header) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetFooterDistance"), c.footer) << c.name;
  }
}

// Margins whose sum reaches the page's size shrink in proportion to half
// of it, header and footer distances with them; a page without text
// (nothing to fit the margins to) keeps the defaults only where they fit.
TEST(PageExporter, MarginsThatReachThePageSizeShrinkToHalfOfIt) {
  struct Case {
    const char* name;
    float width, height;
    int64_t left, right, top, bottom, header, footer;
  } cases[] = {
      // 370 x 60 pt: 7400 x 1200 twips; 1440 + 1440 reach 1200.
      {"short page", 370, 60, 1800, 1800, 300, 300, 300, 300},
      // 150 pt wide: 1800 + 1800 reach 3000.
      {"narrow page", 150, 792, 750, 750, 1440, 1440, 851, 992},
      {"letter page", 612, 792, 1800, 1800, 1440, 1440, 851, 992},
  };
  for (const Case& c : cases) {
    TestPage page(c.width, c.height);
    Export run;
    run.Run(page.Page(), {});
    EXPECT_EQ(LastValue(*run.log, "SetLeftMargin"), c.left) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetRightMargin"), c.right) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetTopMargin"), c.top) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetBottomMargin"), c.bottom) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetHeaderDistance"), c.header) << c.name;
    EXPECT_EQ(LastValue(*run.log, "SetFooterDistance"), c.footer) << c.name;
  }
}

// The written size is the page box's to the twip, turned with the page,
// not the whole points of the device space.
TEST(PageExporter, PageSizeKeepsTheSourcesTwips) {
  struct Case {
    float width, height;
    const char* entries;
    const char* size;
  } cases[] = {
      {595.28f, 841.89f, "", "SetPageSize(11906,16838)"},
      {595.28f, 841.89f, "/Rotate 90", "SetPageSize(16838,11906)"},
      {612.4f, 792.0f, "/Rotate 180", "SetPageSize(12248,15840)"},
  };
  for (const Case& c : cases) {
    TestPage page(c.width, c.height, c.entries);
    page.Page().items.push_back(FrameOver(page, {100, 100, 200, 200}));
    Export run;
    auto sizes = run.Run(page.Page(), {"SetPageSize"});
    ASSERT_EQ(sizes.size(), 1u) << c.entries;
    EXPECT_EQ(sizes[0], c.size) << c.entries;
  }
}

TEST(PageExporter, SmallMarginHalvesAwayTheBase) {
  EXPECT_EQ(SmallMargin(300), 11);
  EXPECT_EQ(SmallMargin(100), 4);
  EXPECT_EQ(SmallMargin(0), 0);
}

}  // namespace

namespace {

// A frame with direction 0 holding one paragraph of one line of one block
// with the words.
std::shared_ptr<CTextFrame> TextFrame(std::vector<std::unique_ptr<CTextWord>> words) {
  std::vector<std::unique_ptr<CTextColumn>> lines;
  lines.push_back(export_test::ColumnOfWords(std::move(words)));
  std::vector<std::shared_ptr<CTextBand>> paragraphs;
  paragraphs.push_back(export_test::MakeBand(std::move(lines)));
  return export_test::MakeFrame(std::move(paragraphs));
}

// The page builder's element calls, in order.
std::vector<std::string> AddCalls(const CallLog& log) {
  std::vector<std::string> calls;
  for (const auto& call : log.Calls()) {
    if ((call.interface == "ILayoutPage" || call.interface == "ILayoutGroup") && call.call.rfind("Add", 0) == 0) {
      calls.push_back(call.interface + "." + call.call);
    }
  }
  return calls;
}

TEST(PageExporter, ShapesAndWordRunsComeBeforeTablesAndTablesBeforeText) {
  TestPage page(612, 792, "", "0 0 1 rg 100 100 50 50 re f");
  export_test::AddPathElements(page);
  std::vector<std::unique_ptr<CTextWord>> words;
  words.push_back(MakeWord(page, L"text", {300, 300, 340, 312}));
  page.Page().items.push_back(TextFrame(std::move(words)));
  auto raw = std::make_shared<CTextFrame>();
  raw->direction = CTextFrame::kNoDirection;
  std::vector<std::unique_ptr<CTextWord>> runWords;
  runWords.push_back(MakeWord(page, L"run", {400, 500, 430, 512}));
  raw->rawLines.push_back(export_test::MakeLine(std::move(runWords)));
  raw->rawLines.back()->orderNumber = 5;
  page.Page().items.push_back(raw);
  auto grid = export_test::MakeTableGrid(1, 1, page.PageRect({50, 600, 150, 650}));
  page.Page().tables.push_back(grid.table);
  Export run;
  run.Run(page.Page(), {});
  EXPECT_EQ(AddCalls(*run.log), (std::vector<std::string>{"ILayoutPage.AddShape", "ILayoutPage.AddWordRun",
                                                          "ILayoutPage.AddTable", "ILayoutPage.AddTextLine"}));
  // Without a main frame the page is not told its direction.
  EXPECT_TRUE(run.log->Find("SetVertical", "ILayoutPage").empty());
}

TEST(PageExporter, MainFrameWritesItsLooseLinesThenTheFrame) {
  TestPage page;
  std::vector<std::unique_ptr<CTextWord>> words;
  words.push_back(MakeWord(page, L"body", {100, 100, 140, 112}));
  auto frame = TextFrame(std::move(words));
  std::vector<std::unique_ptr<CTextWord>> loose;
  loose.push_back(MakeWord(page, L"note", {100, 700, 140, 712}));
  frame->floatingLines.push_back(export_test::ColumnOfWords(std::move(loose)));
  frame->mainFrame = true;
  page.Page().items.push_back(frame);
  Export run;
  run.Run(page.Page(), {});
  EXPECT_EQ(AddCalls(*run.log), (std::vector<std::string>{"ILayoutPage.AddTextLine", "ILayoutPage.AddTextFrame"}));
  EXPECT_EQ(run.log->Find("SetVertical", "ILayoutPage").size(), 1u);
}

TEST(PageExporter, WhiteBackgroundFirstOnThePageIsDroppedButNotInAGroup) {
  const std::string content = "1 1 1 rg 0 0 612 792 re f 1 0 0 rg 100 100 50 50 re f";
  {
    TestPage page(612, 792, "", content);
    export_test::AddPathElements(page);
    Export run;
    run.Run(page.Page(), {});
    const auto shapes = run.log->Find("AddShape");
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_TRUE(run.log->On(shapes[0].result).empty());
    EXPECT_FALSE(run.log->Find("Commit").empty());
    EXPECT_EQ(run.log->Find("Commit").size(), 1u);
  }
  {
    TestPage page(612, 792, "", content);
    for (const auto& element : export_test::AddPathElements(page)) element->clusterNumber = 0;
    Export run;
    run.Run(page.Page(), {});
    EXPECT_EQ(run.log->Find("Commit").size(), 2u);
    EXPECT_EQ(AddCalls(*run.log), (std::vector<std::string>{"ILayoutPage.AddGroup", "ILayoutGroup.AddShape",
                                                            "ILayoutGroup.AddShape"}));
    EXPECT_EQ(run.log->Find("Finish", "ILayoutGroup").size(), 1u);
  }
}

TEST(PageExporter, GroupWithoutGroupObjectPutsItsChildrenOnThePage) {
  TestPage page(612, 792, "", "1 0 0 rg 100 100 50 50 re f");
  for (const auto& element : export_test::AddPathElements(page)) element->clusterNumber = 3;
  Export run;
  run.log->AnswerNothing("ILayoutPage.AddGroup");
  run.Run(page.Page(), {});
  EXPECT_EQ(AddCalls(*run.log), (std::vector<std::string>{"ILayoutPage.AddGroup", "ILayoutPage.AddShape"}));
  EXPECT_EQ(run.log->Find("Commit").size(), 1u);
}

TEST(PageExporter, PagesKeepsSortedZOrdersOthersSendGraphicsBehindText) {
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPages}) {
    TestPage page(612, 792, "", "1 0 0 rg 90 478 100 20 re f");
    export_test::AddPathElements(page);
    std::vector<std::unique_ptr<CTextWord>> words;
    words.push_back(MakeWord(page, L"over", {100, 300, 140, 312}));
    auto frame = TextFrame(std::move(words));
    page.Page().items.push_back(frame);
    Export run(kind);
    run.Run(page.Page(), {});
    const auto zOrders = run.log->Find("SetZOrder", "IShapeTarget");
    ASSERT_EQ(zOrders.size(), 1u);
    EXPECT_EQ(zOrders[0].args[0], kind == kLayoutTargetPages ? "1" : std::to_string(1 - kBehindTextOffset));
  }
}

}  // namespace
