// Crossing groups, grid retention (closed frames after 64 grids, the size
// order, the plausibility test of page-element mode) and the results of a
// run.

#include <gtest/gtest.h>

#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

using gridtest::BuildPdf;
using gridtest::CGridPage;
using gridtest::RuledTable;
using gridtest::Text;

// An analyser whose store is filled by hand, then grouped.
class GridAnalysisTest : public ::testing::Test {
 protected:
  // The tests call BuildGrids directly, so the flags, the keep-all switch and the tolerances that
  // belong to the flags are put in place by hand. Call it after Reset, which replaces the analyser
  // and with it these settings.
  void Use(uint32_t flags, uint32_t keepAll = 0) {
    analyzer_->flags = flags;
    analyzer_->keepAllGrids = keepAll;
    analyzer_->tolerances = CGridTolerances::ForFlags(flags);
  }
  // Row edges at ys and column edges at xs; `leftOverhang` makes the
  // horizontal lines start that far left of the first vertical.
  void Table(const std::vector<float>& xs, const std::vector<float>& ys, float leftOverhang = 0) {
    // A line holds its half width second, then its start and end along its own direction, then its
    // position across it. With a half width of 0, only the tolerances let lines meet that do not
    // quite touch.
    for (float y : ys) analyzer_->AddHorizontalRuling(nullptr, 0, {-1, 0, xs.front() - leftOverhang, xs.back(), y});
    for (float x : xs) analyzer_->AddVerticalRuling(nullptr, 0, {-1, 0, ys.front(), ys.back(), x});
  }
  void Reset() { analyzer_ = std::make_unique<CPageGridAnalyzer>(static_cast<CPdfiumPage*>(nullptr)); }
  std::unique_ptr<CPageGridAnalyzer> analyzer_ = std::make_unique<CPageGridAnalyzer>(static_cast<CPdfiumPage*>(nullptr));
};

TEST_F(GridAnalysisTest, SeparateTablesGiveGridsInGroupOrderOrBySize) {
  // Four edges each way make 3x3 cells and three make 2x2. The larger table is added first, so a
  // size-ordered result must swap the two, while group order leaves them as added.
  for (uint32_t flags : {0x00u, 0x10u}) {
    Reset();
    Use(flags);
    Table({0, 100, 200, 300}, {0, 30, 60, 90});
    Table({400, 450, 500}, {0, 20, 40});
    ASSERT_EQ(analyzer_->BuildGrids(), 0);
    ASSERT_EQ(analyzer_->grids.size(), 2u);
    const bool bySize = flags & kGridSortBySize;
    EXPECT_EQ(gridtest::Shape(*analyzer_->grids[0]), bySize ? "2x2" : "3x3");
    EXPECT_EQ(gridtest::Shape(*analyzer_->grids[1]), bySize ? "3x3" : "2x2");
  }
}

TEST_F(GridAnalysisTest, ALineJoinsWhenItCrossesWithinItsHalfWidthAndTheSpread) {
  // The verticals end at y = 60 and the top line lies at 60 + gap. All half widths are 0, so the
  // spread alone decides: 0.8 still joins. At 0.81 the top line stays out, and the three lines
  // left make no grid.
  for (float gap : {0.8f, 0.81f}) {
    Reset();
    Use(0x00);
    analyzer_->AddVerticalRuling(nullptr, 0, {-1, 0, 0, 60, 0});
    analyzer_->AddVerticalRuling(nullptr, 0, {-1, 0, 0, 60, 100});
    analyzer_->AddHorizontalRuling(nullptr, 0, {-1, 0, 0, 100, 0});
    analyzer_->AddHorizontalRuling(nullptr, 0, {-1, 0, 0, 100, 60 + gap});
    analyzer_->BuildGrids();
    EXPECT_EQ(analyzer_->grids.size(), gap == 0.8f ? 1u : 0u) << gap;
  }
}

TEST_F(GridAnalysisTest, After64GridsOnlyClosedFramesAreKept) {
  // With 63 closed tables the open one is the 64th grid and is still kept. With 64 it would be the
  // 65th and is dropped, so both runs end with 64 grids and only the last grid tells them apart.
  for (int closed : {63, 64}) {
    Reset();
    Use(0x00);
    for (int i = 0; i < closed; ++i) {
      const float x = static_cast<float>(i) * 100;
      Table({x, x + 40, x + 80}, {0, 30, 60});
    }
    // The extra 20 makes room for the overhang of 15. The open table's lines start at closed * 100
    // + 5, 25 clear of the previous table's right side at closed * 100 - 20, so the two do not
    // cross and form one group.
    const float x = static_cast<float>(closed) * 100 + 20;
    Table({x, x + 40, x + 80}, {0, 30, 60}, 15);  // open on the left
    analyzer_->BuildGrids();
    EXPECT_EQ(analyzer_->grids.size(), 64u) << closed;
    // Use(0x00) cleared this flag, so the run itself must have set it. It is set in the 63 case
    // too, where the open grid is the one that fills the count.
    EXPECT_TRUE(analyzer_->flags & kGridClosedFramesOnly);
    EXPECT_EQ(analyzer_->grids.back()->openSides != 0, closed == 63);
  }
}

struct PlausibilityCase {
  const char* name;
  std::vector<float> xs;
  std::vector<float> ys;
  bool kept;
  bool keptWithKeepAll;
};

// GridAnalysisTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlausibilityTest : public GridAnalysisTest, public ::testing::WithParamInterface<PlausibilityCase> {};

TEST_P(PlausibilityTest, PageElementModeKeepsOnlyTableLikeGrids) {
  const PlausibilityCase& c = GetParam();
  for (uint32_t keepAll : {0u, 1u}) {
    Reset();
    Use(0x80, keepAll);
    Table(c.xs, c.ys);
    analyzer_->BuildGrids();
    EXPECT_EQ(analyzer_->grids.size(), (keepAll ? c.keptWithKeepAll : c.kept) ? 1u : 0u) << c.name << " " << keepAll;
  }
}

// Keep-all relaxes the test but does not switch it off: one row of three cells passes with it,
// while one row of two cells and a single box are dropped either way. The 7.9 high case has the
// same 3 x 2 cells as the plain table, so only the row height can reject it.
INSTANTIATE_TEST_SUITE_P(
    Grids, PlausibilityTest,
    ::testing::Values(PlausibilityCase{"table", {0, 100, 200, 300}, {0, 20, 40}, true, true},
                      PlausibilityCase{"single_box", {0, 100}, {0, 50}, false, false},
                      PlausibilityCase{"one_row", {0, 100, 200, 300}, {0, 20}, false, true},
                      PlausibilityCase{"one_column", {0, 100}, {0, 20, 40, 60}, false, true},
                      PlausibilityCase{"cells_7_9_high", {0, 100, 200, 300}, {0, 7.9f, 15.8f}, false, true},
                      PlausibilityCase{"two_cells", {0, 100, 200}, {0, 20}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridAnalysisRunTest, ResultsTellWhatTheRunFound) {
  const std::string table = RuledTable({100, 200, 300, 400}, {100, 130, 160});
  struct Case {
    std::string content;
    uint32_t flags;
    int32_t result;
    size_t grids;
  } cases[] = {
      {table, 0x80, 1, 1},                       // a grid in page-element mode
      {table, 0x00, 0, 1},                       // grids built elsewhere
      {Text(0, 0), 0x80, -1, 0},                 // no grid in page-element mode
      {Text(0, 0), 0x00, -1, 0},                 // too few rulings
      {"100 100 m 200 100 l S", 0x00, 1, 0},     // no text object: not walked
  };
  for (const Case& c : cases) {
    // This string must stay identical to the last case's content. The other cases get an extra
    // text object, so that the page is walked and the result depends on the rulings and flags.
    const bool withText = c.content != "100 100 m 200 100 l S";
    CGridPage page(BuildPdf((withText ? Text(500, 700) : std::string()) + c.content));
    const CPdfiumMatrix identity;
    CPageGridAnalyzer analyzer(nullptr, page.page(), &identity, 0);
    analyzer.SetObjectLists(page.copy());
    // The result alone does not tell whether a grid was built: a table gives 1 with 0x80 but 0
    // with 0x00. The grid count is therefore checked as well.
    EXPECT_EQ(analyzer.Analyze(c.flags), c.result) << c.content << " " << c.flags;
    EXPECT_EQ(analyzer.grids.size(), c.grids);
  }
}

TEST(GridAnalysisRunTest, TheCancelCallbackStopsTheRunAfterCollecting) {
  CGridPage page(BuildPdf(Text(500, 700) + RuledTable({100, 200, 300, 400}, {100, 130, 160})));
  const CPdfiumMatrix identity;
  CPageGridAnalyzer analyzer(nullptr, page.page(), &identity, 0);
  analyzer.SetObjectLists(page.copy());
  size_t rulings = 0;
  // The counts are taken inside the callback, which shows that collecting was over when it was
  // asked: 3 row lines and 4 column lines make 7. Returning true ends the run with result 0 and no
  // grids.
  analyzer.cancelCallback = [&] {
    rulings = analyzer.horizontalRulings.size() + analyzer.verticalRulings.size();
    return true;
  };
  EXPECT_EQ(analyzer.Analyze(0x80), 0);
  EXPECT_EQ(rulings, 7u);
  EXPECT_TRUE(analyzer.grids.empty());
}

TEST(GridAnalysisRunTest, RetainedGridsOwnTheirRulingsAndCaptureSkipsTheirPaths) {
  CGridPage page(BuildPdf(Text(500, 700) + RuledTable({100, 200, 300, 400}, {100, 130, 160}) +
                          "50 700 m 300 700 l S"));
  auto analyzer = page.Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 1u);
  // An owner entry is the index of the grid that holds the ruling, or -1 for none. The three row
  // lines belong to grid 0, and the loose line at y = 700 crosses nothing and stays at -1.
  const auto& owners = analyzer->horizontalOwner;
  EXPECT_EQ(std::count(owners.begin(), owners.end(), 0), 3);
  EXPECT_EQ(std::count(owners.begin(), owners.end(), -1), 1);
  // The seven table strokes, not the loose line.
  EXPECT_EQ(analyzer->CollectPageGrids().size(), 7u);
}

}  // namespace
