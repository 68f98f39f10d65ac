// The grid model: both point lookups, cell rectangles and texts, uniform
// spacing and the border lookup of styled grids.

#include <gtest/gtest.h>

#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/styled_page_grid.h"

namespace {

// A grid with edges at the given positions and one cell per position,
// except that position (1, 1) is rejected (-2).
class GridModelTest : public ::testing::Test {
 protected:
  // Fills the map row by row from the bottom, so position (r, c) sits at index r * 2 + c. The
  // rejected position stores -2 and adds no cell, which leaves cellMap as 0, 1, 2, -2, 3, 4: from
  // there on a cell's number is one less than its map index.
  void SetUp() override {
    for (float y : {0.0f, 10.0f, 20.0f, 30.0f}) grid_.rowEdges.push_back({y, 0, 0, {}});
    for (float x : {0.0f, 50.0f, 100.0f}) grid_.columnEdges.push_back({x, 0, 0, {}});
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 2; ++c) {
        if (r == 1 && c == 1) {
          grid_.cellMap.push_back(-2);
          continue;
        }
        // The size is read before emplace_back, so it is the index the new cell is about to get;
        // swapping the two lines would shift every entry by one.
        grid_.cellMap.push_back(static_cast<int32_t>(grid_.cells.size()));
        grid_.cells.emplace_back(0, r, 1, c, 1, &grid_);
      }
    }
  }
  CPageGrid grid_{0, CGridTolerances::ForFlags(0)};
};

// Expected results of both lookups for one point: a cell index, -1 for no cell, -2 for a rejected
// position. The two differ only on edges. FindGridCellAt counts a row's bottom and a column's left
// edge as inside, SearchGridCellAt the top and right edges. At (25, 10) the first gives cell 2 in
// the upper row, the second cell 0 in the lower one.
struct LookupCase {
  float x;
  float y;
  int find;    // FindGridCellAt
  int search;  // SearchGridCellAt
};

class PointLookupTest : public GridModelTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(PointLookupTest, EdgesBelongToTheirRowAndColumnAsEachLookupSays) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(FindGridCellAt(grid_, {c.x, c.y}), c.find) << c.x << "," << c.y;
  EXPECT_EQ(SearchGridCellAt(grid_, {c.x, c.y}), c.search) << c.x << "," << c.y;
}

// Cells are numbered row by row from the bottom: (0,0) 0, (0,1) 1, (1,0) 2,
// (2,0) 3, (2,1) 4; (1,1) is rejected.
INSTANTIATE_TEST_SUITE_P(Points, PointLookupTest,
                         ::testing::Values(LookupCase{25, 5, 0, 0},      // inside
                                           LookupCase{25, 0, 0, -1},     // bottom outer edge
                                           LookupCase{0, 5, 0, -1},      // left outer edge
                                           LookupCase{25, 30, -1, 3},    // top outer edge
                                           LookupCase{100, 5, -1, 1},    // right outer edge
                                           LookupCase{25, 10, 2, 0},     // interior row edge
                                           LookupCase{50, 25, 4, 3},     // interior column edge
                                           LookupCase{75, 15, -2, -2},   // rejected area
                                           LookupCase{-5, 5, -1, -1},
                                           LookupCase{25, 40, -1, -1}));

// With no edges there is neither a row nor a column to index, so both lookups must answer -1
// without reading cellMap.
TEST_F(GridModelTest, ALookupInAGridWithoutEdgesFindsNothing) {
  CPageGrid empty(0, CGridTolerances::ForFlags(0));
  EXPECT_EQ(FindGridCellAt(empty, {1, 1}), -1);
  EXPECT_EQ(SearchGridCellAt(empty, {1, 1}), -1);
}

// A cell stores its first row and column with their spans, and the rectangle ends at the edge with
// index first + span. Here rows run from edge 1 (y = 10) to edge 1 + 3 = 4 (y = 70), and columns
// from edge 0 (x = 0) to edge 2 (x = 80).
TEST_F(GridModelTest, ASpanningCellsRectangleRunsFromItsFirstToPastItsLastEdges) {
  CPageGrid tall(0, CGridTolerances::ForFlags(0));
  for (float y : {0.0f, 10.0f, 25.0f, 45.0f, 70.0f}) tall.rowEdges.push_back({y, 0, 0, {}});
  for (float x : {0.0f, 30.0f, 80.0f}) tall.columnEdges.push_back({x, 0, 0, {}});
  const CGridCell cell(0, 1, 3, 0, 2, &tall);
  EXPECT_EQ(cell.GetRect(), CPdfiumRect::FromLRBT(0, 80, 10, 70));
}

struct CleanCase {
  const wchar_t* text;
  uint32_t flags;
  const wchar_t* cleaned;
};

class CleanTextTest : public ::testing::TestWithParam<CleanCase> {};

// Only cells flagged kCellLabel are cleaned; the last case has the same text as the first without
// that flag and stays as it was. In "No.1 ..." the trailing stops and the space before them go,
// while the inner stop turns into a space. The fullwidth colon counts as trailing punctuation too.
TEST_P(CleanTextTest, LabelsLoseTrailingPunctuationAndInnerFullStops) {
  const CleanCase& c = GetParam();
  CGridCell cell(c.flags, 0, 1, 0, 1, nullptr);
  cell.SetOwnedText(CPdfiumWideString(c.text));
  cell.CleanText();
  // Compares the stored text, since GetText() returns nothing for a cell without kCellHasText,
  // which the label cases do not set.
  EXPECT_EQ(*cell.GetStoredText(), CPdfiumWideString(c.cleaned));
}

INSTANTIATE_TEST_SUITE_P(Labels, CleanTextTest,
                         ::testing::Values(CleanCase{L"Name :__", kCellLabel, L"Name"},
                                           CleanCase{L"No.1 ...", kCellLabel, L"No 1"},
                                           CleanCase{L"\u59d3\u540d\uff1a", kCellLabel, L"\u59d3\u540d"},
                                           CleanCase{L"Name :__", kCellHasText, L"Name :__"}));

// Storing a text and showing it are separate: SetOwnedText raises kCellOwnsText alone, and
// GetText() stays empty until the caller also sets kCellHasText.
TEST(GridCellTest, TextIsGivenOnlyToCellsMarkedAsHavingIt) {
  CPageGrid grid(0, CGridTolerances::ForFlags(0));
  CGridCell cell(0, 0, 1, 0, 1, &grid);
  cell.SetOwnedText(CPdfiumWideString(L"Total"));
  EXPECT_EQ(cell.flags, static_cast<uint32_t>(kCellOwnsText));
  EXPECT_TRUE(cell.GetText().IsEmpty());
  cell.flags |= kCellHasText;
  EXPECT_EQ(cell.GetText(), CPdfiumWideString(L"Total"));
  // A composed label comes from the grid's header cells.
  CGridCell field(kCellHasText | kCellComposedText, 0, 1, 1, 1, &grid);
  // Without a composeHeaderText callback a composed cell yields an empty text instead of failing.
  EXPECT_TRUE(field.GetText().IsEmpty());
  grid.composeHeaderText = [](const CPageGrid&, const CGridCell&) { return CPdfiumWideString(L"Bob Age"); };
  EXPECT_EQ(field.GetText(), CPdfiumWideString(L"Bob Age"));
  // A moved cell keeps its owned text.
  CGridCell moved(std::move(cell));
  EXPECT_EQ(moved.GetText(), CPdfiumWideString(L"Total"));
}

struct UniformCase {
  std::vector<float> edges;
  bool uniform;
};

class UniformSpacingTest : public ::testing::TestWithParam<UniformCase> {};

// Neighbouring gaps are compared, and a difference of exactly 3 still passes: edges 0, 10, 23 have
// gaps 10 and 13. A single gap has nothing to differ from, so it is uniform. In the last case only
// the final pair, 10 and 13.5, breaks the rule.
TEST_P(UniformSpacingTest, SuccessiveGapsDifferByAtMostThree) {
  CPageGrid grid(0, CGridTolerances::ForFlags(0));
  for (float y : GetParam().edges) grid.rowEdges.push_back({y, 0, 0, {}});
  grid.columnEdges = grid.rowEdges;
  EXPECT_EQ(HasUniformRowHeights(grid), GetParam().uniform);
  EXPECT_EQ(HasUniformColumnWidths(grid), GetParam().uniform);
}

INSTANTIATE_TEST_SUITE_P(Spacing, UniformSpacingTest,
                         ::testing::Values(UniformCase{{0, 10, 23}, true}, UniformCase{{0, 10, 23.5f}, false},
                                           UniformCase{{0, 40}, true}, UniformCase{{0, 10, 20, 33.5f}, false}));

TEST(StyledGridTest, BordersOutsideTheGridOrOfUnknownSidesAreTheDefault) {
  CStyledPageGrid grid(0, CGridTolerances::ForFlags(0x80), nullptr, nullptr);
  for (float y : {0.0f, 10.0f}) grid.rowEdges.push_back({y, 0, 0, {}});
  for (float x : {0.0f, 10.0f}) grid.columnEdges.push_back({x, 0, 0, {}});
  // One entry per grid vertex, row by row, so vertex (r, c) is at r * 2 + c here. A cell's bottom
  // and left borders come from its own vertex, its top from the vertex one row up and its right
  // from the vertex one column on.
  grid.vertexBorders.assign(4, {});
  grid.vertexBorders[0].horizontal = {1, 2, 0.5f, 0xFFFF0000};
  grid.vertexBorders[2].horizontal = {1, 0, 2.0f, 0xFF00FF00};  // vertex (1, 0)
  grid.vertexBorders[1].vertical = {1, 0, 3.0f, 0xFF0000FF};    // vertex (0, 1)
  EXPECT_EQ(grid.GetBorder(0, 0, kBorderBottom).dashStyle, 2);
  EXPECT_EQ(grid.GetBorder(0, 0, kBorderTop).width, 2.0f);
  EXPECT_EQ(grid.GetBorder(0, 0, kBorderRight).color, 0xFF0000FFu);
  EXPECT_EQ(grid.GetBorder(0, 0, kBorderLeft), CGridBorder{});
  // Side 4 is none of the four sides; the expected value spells the default out as width 1 in
  // opaque black.
  EXPECT_EQ(grid.GetBorder(0, 0, 4), (CGridBorder{0, 0, 1.0f, 0xFF000000}));
  EXPECT_EQ(grid.GetBorder(-1, 0, kBorderBottom), CGridBorder{});
  EXPECT_EQ(grid.GetBorder(5, 7, kBorderTop), CGridBorder{});
}

}  // namespace
