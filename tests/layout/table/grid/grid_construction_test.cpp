// The frame check, edge building and cell building of one group of
// rulings, on hand-made line sets.

#include <gtest/gtest.h>

#include "layout/table/grid/grid_construction.h"
#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/styled_page_grid.h"

namespace {

CRulingLine H(float y, float x0, float x1, float half = 0) { return {-1, half, x0, x1, y}; }
CRulingLine V(float x, float y0, float y1, float half = 0) { return {-1, half, y0, y1, x}; }

// A grid over its own copy of the lines.
template <typename Grid = CPageGrid>
struct CGridOf {
  CGridOf(std::vector<CRulingLine> h, std::vector<CRulingLine> v, uint32_t flags = 0x80)
      : horizontal(std::move(h)), vertical(std::move(v)), grid(MakeGrid(flags)) {
    // The grid stores pointers into the two vectors, so neither may grow or be reassigned after
    // this.
    for (const CRulingLine& line : horizontal) grid->horizontalLines.push_back(&line);
    for (const CRulingLine& line : vertical) grid->verticalLines.push_back(&line);
  }
  std::unique_ptr<Grid> MakeGrid(uint32_t flags) {
    // A styled grid also takes a ruling store and a further pointer. Both are null here, which is
    // enough as these tests build cells but no borders. The constexpr test keeps the constructor
    // call that does not fit the type from being compiled.
    if constexpr (std::is_same_v<Grid, CStyledPageGrid>) {
      return std::make_unique<Grid>(0, CGridTolerances::ForFlags(flags), nullptr, nullptr);
    } else {
      return std::make_unique<Grid>(0, CGridTolerances::ForFlags(flags));
    }
  }
  bool Build(bool closedOnly = false) {
    // The order matters: the frame check fills the frame flags, edge building works on a checked
    // frame, and the cells are laid out between the edges. The && stops at the first step that
    // fails.
    return CheckGridFrame(*grid, closedOnly) && BuildGridEdges(*grid) && grid->BuildCells();
  }
  std::vector<CRulingLine> horizontal;
  std::vector<CRulingLine> vertical;
  // Declared after the line vectors so that it is destroyed before the lines it points to.
  std::unique_ptr<Grid> grid;
};

// A ruled table with row edges at ys and column edges at xs.
CGridOf<> Table(const std::vector<float>& xs, const std::vector<float>& ys) {
  std::vector<CRulingLine> h, v;
  for (float y : ys) h.push_back(H(y, xs.front(), xs.back()));
  for (float x : xs) v.push_back(V(x, ys.front(), ys.back()));
  return CGridOf<>(h, v);
}

struct FrameCase {
  float shortBy;  // how far the top line stops short of the right vertical
  bool closed;
};

class FrameCheckTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameCheckTest, CornersMeetWithinTheEdgeTolerance) {
  // The top line ends at 97 or 96.9 and the right vertical stands at 100. A gap of exactly 3 still
  // closes the corner. Since only closed frames are asked for, the return value and the flag must
  // agree.
  CGridOf<> g({H(0, 0, 100), H(50, 0, 100 - GetParam().shortBy)}, {V(0, 0, 50), V(100, 0, 50)});
  EXPECT_EQ(CheckGridFrame(*g.grid, true), GetParam().closed);
  EXPECT_EQ((g.grid->frameFlags & kFrameClosed) != 0, GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(Corners, FrameCheckTest, ::testing::Values(FrameCase{3.0f, true}, FrameCase{3.1f, false}));

TEST(GridConstructionTest, AnOpenLeftSideGetsAnEdgeAtTheLeftmostLineStart) {
  // Horizontal lines from x = 0; verticals only from x = 100.
  CGridOf<> g({H(0, 0, 300), H(30, 0, 300), H(60, 0, 300)}, {V(100, 0, 60), V(200, 0, 60), V(300, 0, 60)});
  ASSERT_TRUE(g.Build());
  EXPECT_EQ(g.grid->openSides, static_cast<uint32_t>(kOpenLeft));
  ASSERT_EQ(g.grid->columnEdges.size(), 4u);
  EXPECT_EQ(g.grid->columnEdges[0].position, 0);
  // The real verticals have indices 0 to 2, so 3 is one past the last and marks an edge without a
  // line of its own. With no ruled spans either, it bounds the first column without being drawn.
  EXPECT_EQ(g.grid->columnEdges[0].firstLine, 3);
  EXPECT_TRUE(g.grid->columnEdges[0].ruledSpans.empty());
  EXPECT_EQ(g.grid->ColumnCount(), 3);
}

TEST(GridConstructionTest, LinesCloserThanTheirHalfWidthsAndSpreadFormOneEdge) {
  // The two middle lines are 0.5 apart, which their half widths of 0.25 each already cover before
  // the spread is added. The joined edge keeps the position of its first line, 50, and not the
  // mean of 50.25.
  CGridOf<> g({H(0, 0, 100), H(50, 0, 100, 0.25f), H(50.5f, 0, 100, 0.25f), H(100, 0, 100)},
              {V(0, 0, 100), V(100, 0, 100)}, 0x00);
  ASSERT_TRUE(g.Build());
  ASSERT_EQ(g.grid->rowEdges.size(), 3u);
  EXPECT_EQ(g.grid->rowEdges[1].position, 50);
  EXPECT_EQ(g.grid->rowEdges[1].lineCount, 2);
}

TEST(GridConstructionTest, AMissingInnerLineMergesTwoCells) {
  // 3 x 3, the vertical between the middle row's first two cells missing.
  std::vector<CRulingLine> h = {H(0, 0, 300), H(30, 0, 300), H(60, 0, 300), H(90, 0, 300)};
  // The vertical at 100 is split into 0 to 30 and 60 to 90, leaving out the middle row. Nine
  // positions then hold eight cells, and both positions of the merged cell map to the same index.
  std::vector<CRulingLine> v = {V(0, 0, 90), V(100, 0, 30), V(100, 60, 90), V(200, 0, 90), V(300, 0, 90)};
  CGridOf<> g(h, v);
  ASSERT_TRUE(g.Build());
  ASSERT_EQ(g.grid->cells.size(), 8u);
  const CGridCell& merged = g.grid->cells[static_cast<size_t>(g.grid->CellIndexAt(1, 0))];
  EXPECT_EQ(merged.columnSpan, 2);
  EXPECT_EQ(merged.rowSpan, 1);
  EXPECT_EQ(g.grid->CellIndexAt(1, 1), g.grid->CellIndexAt(1, 0));
}

TEST(GridConstructionTest, AVerticalEndingBelowTheMiddleOfTheTopRowDoesNotRuleIt) {
  std::vector<CRulingLine> h = {H(0, 0, 200), H(30, 0, 200), H(60, 0, 200)};
  // The middle vertical stops at 44, below the top row's middle (45).
  std::vector<CRulingLine> v = {V(0, 0, 60), V(100, 0, 44), V(200, 0, 60)};
  CGridOf<> g(h, v);
  ASSERT_TRUE(g.Build());
  EXPECT_EQ(g.grid->CellIndexAt(1, 0), g.grid->CellIndexAt(1, 1));
  EXPECT_NE(g.grid->CellIndexAt(0, 0), g.grid->CellIndexAt(0, 1));
  EXPECT_EQ(g.grid->cells.size(), 3u);
}

TEST(GridConstructionTest, ARejectedCornerIsMinusTwoInAPlainGridAndAFillerInAStyledOne) {
  // Open right side; the bottom-right cell also misses its bottom line.
  std::vector<CRulingLine> h = {H(0, 0, 200), H(30, 0, 300), H(60, 0, 300)};
  std::vector<CRulingLine> v = {V(0, 0, 60), V(100, 0, 60), V(200, 0, 60)};
  CGridOf<> plain(h, v);
  ASSERT_TRUE(plain.Build());
  EXPECT_EQ(plain.grid->openSides, static_cast<uint32_t>(kOpenRight));
  // A negative entry names no cell, so code that reads a plain grid's map must test the index
  // before using it.
  EXPECT_EQ(plain.grid->CellIndexAt(0, 2), -2);
  CGridOf<CStyledPageGrid> styled(h, v);
  ASSERT_TRUE(styled.Build());
  const int32_t index = styled.grid->CellIndexAt(0, 2);
  ASSERT_GE(index, 0);
  const CGridCell& filler = styled.grid->cells[static_cast<size_t>(index)];
  EXPECT_EQ(filler.row, 0);
  EXPECT_EQ(filler.rowSpan, 1);
  EXPECT_EQ(filler.column, 2);
  EXPECT_EQ(filler.columnSpan, 1);
  // The filler is appended behind the accepted cells, so their indices do not change.
  EXPECT_EQ(static_cast<size_t>(index), styled.grid->cells.size() - 1);
  EXPECT_EQ(std::count(styled.grid->cellMap.begin(), styled.grid->cellMap.end(), -2), 0);
}

TEST(GridConstructionTest, AClosedFrameAcceptsEveryCell) {
  CGridOf<> g = Table({0, 100, 200}, {0, 30, 60});
  ASSERT_TRUE(g.Build());
  EXPECT_TRUE(g.grid->frameFlags & kFrameClosed);
  EXPECT_EQ(g.grid->cells.size(), 4u);
  // Cells come top row first, left to right.
  EXPECT_EQ(g.grid->cells[0].row, 1);
  EXPECT_EQ(g.grid->cells[0].column, 0);
  EXPECT_EQ(g.grid->cells[3].row, 0);
  EXPECT_EQ(g.grid->cells[3].column, 1);
}

TEST(GridConstructionTest, InnerLinesStickingOutOfAnOpenFrameFailIt) {
  // The horizontals reach 200 but the last vertical is at 190, so the right side is open. Closed
  // frames are not demanded here, which leaves the inner vertical, running down to -10 below the
  // bottom line, as the reason to fail.
  CGridOf<> g({H(0, 0, 200), H(60, 0, 200)}, {V(0, 0, 60), V(100, -10, 60), V(190, 0, 60)});
  EXPECT_FALSE(CheckGridFrame(*g.grid, false));
}

TEST(GridConstructionTest, AGridTooLargeIsNotBuiltHostile) {
  std::vector<float> xs, ys;
  // 601 edges each way make 600 x 600 = 360,000 positions. The frame and edge steps accept them;
  // only cell building refuses, and it must leave the map empty instead of half filled.
  for (int i = 0; i <= 600; ++i) {
    xs.push_back(static_cast<float>(i) * 10);
    ys.push_back(static_cast<float>(i) * 10);
  }
  CGridOf<> g = Table(xs, ys);
  ASSERT_TRUE(CheckGridFrame(*g.grid, false));
  ASSERT_TRUE(BuildGridEdges(*g.grid));
  EXPECT_FALSE(g.grid->BuildCells());
  EXPECT_TRUE(g.grid->cellMap.empty());
}

}  // namespace
