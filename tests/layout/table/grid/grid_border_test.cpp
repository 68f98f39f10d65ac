// Border styles of page-element grids: each drawn piece traced to the path
// that drew it for its width, colour, alpha and dash style.

#include <gtest/gtest.h>

#include "layout/table/grid/styled_page_grid.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

using gridtest::BuildPdf;
using gridtest::CGridPage;
using gridtest::RuledTable;
using gridtest::Text;

// Three columns by two rows. FilledRules writes the matching origin 100, width 300 and height 60
// as literals, so change them together.
const std::vector<float> kXs = {100, 200, 300, 400};
const std::vector<float> kYs = {100, 130, 160};
// CA is the opacity of strokes, not of fills. A value of 0.5 gives alpha 0x80 in the expected
// colour, and 0.08 lies just under the tenth at which strokes stop counting.
const std::string kAlphaResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ExtGState << /Half << /CA 0.5 >> /Faint << /CA 0.08 >> >> >>";

// The borders of every drawn piece of the page's single grid.
std::vector<CGridBorder> DrawnBorders(const std::string& content, std::string_view resources = gridtest::kTextResources) {
  // The text object is needed because a page without one is not walked and would give no grid
  // whatever its lines are.
  CGridPage page(BuildPdf(Text(500, 700) + content, "0 0 612 792", resources));
  auto analyzer = page.Analyze(0x80);
  std::vector<CGridBorder> borders;
  // No grid and several grids both give an empty list. The style tests catch this by their piece
  // count, and the faint stroke test expects it.
  if (analyzer->grids.size() != 1) return borders;
  // The cast relies on the 0x80 run building styled grids; a plain grid has no vertexBorders.
  const auto& grid = static_cast<const CStyledPageGrid&>(*analyzer->grids[0]);
  // A vertex carries at most one horizontal and one vertical piece, so walking the vertices meets
  // a piece once, even where two cells share it.
  for (const CGridVertexBorders& vertex : grid.vertexBorders) {
    for (const CGridBorder& border : {vertex.horizontal, vertex.vertical}) {
      if (border.drawn) borders.push_back(border);
    }
  }
  return borders;
}

// The expected border lists drawn, dash style, width and colour, with the colour as alpha, red,
// green, blue: opaque red is 0xFFFF0000.
struct StyleCase {
  const char* name;
  std::string content;
  std::string_view resources;
  CGridBorder expected;
};

class BorderStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BorderStyleTest, EveryDrawnPieceTakesTheStyleOfItsPath) {
  const StyleCase& c = GetParam();
  const std::vector<CGridBorder> borders = DrawnBorders(c.content, c.resources);
  // Each of the 3 row edges has 3 pieces, each of the 4 column edges 2.
  ASSERT_EQ(borders.size(), 17u) << c.name;
  for (const CGridBorder& border : borders) {
    EXPECT_EQ(border.dashStyle, c.expected.dashStyle) << c.name;
    // Widths are compared with a margin because they may come from arithmetic on float
    // coordinates, as with the filled rules, whose width is the thickness of a rectangle.
    EXPECT_NEAR(border.width, c.expected.width, 0.001) << c.name;
    EXPECT_EQ(border.color, c.expected.color) << c.name << std::hex << " " << border.color;
  }
}

// Thin filled rectangles on the table's lines, `thickness` wide.
std::string FilledRules(float thickness, const char* paint) {
  std::string content;
  for (float y : kYs) {
    // The rectangle is centred on the line: for y = 130 and a thickness of 1.2 it reaches from
    // 129.4 to 130.6. The ruling's position then matches that of a stroked table.
    content += "100 " + std::to_string(y - thickness / 2) + " 300 " + std::to_string(thickness) + " re " + paint + "\n";
  }
  for (float x : kXs) {
    content += std::to_string(x - thickness / 2) + " 100 " + std::to_string(thickness) + " 60 re " + paint + "\n";
  }
  return content;
}

// The dash patterns [4 2], [1 1] and [5] give styles 1, 2 and 3, and a solid line gives 0. A rule
// that is filled and stroked is wider than its rectangle, since the 0.25 pen adds half its width
// on both sides: 1.2 + 0.25 = 1.45.
INSTANTIATE_TEST_SUITE_P(
    Styles, BorderStyleTest,
    ::testing::Values(
        StyleCase{"black_half_point", RuledTable(kXs, kYs, 0.5f), gridtest::kTextResources, {1, 0, 0.5f, 0xFF000000}},
        StyleCase{"red_dash_4_2", "1 0 0 RG [4 2] 0 d " + RuledTable(kXs, kYs, 1), gridtest::kTextResources,
                  {1, 1, 1.0f, 0xFFFF0000}},
        StyleCase{"dots_1_1", "[1 1] 0 d " + RuledTable(kXs, kYs, 1), gridtest::kTextResources, {1, 2, 1.0f, 0xFF000000}},
        StyleCase{"dash_5", "[5] 0 d " + RuledTable(kXs, kYs, 1), gridtest::kTextResources, {1, 3, 1.0f, 0xFF000000}},
        StyleCase{"half_opacity", "/Half gs " + RuledTable(kXs, kYs, 1), kAlphaResources, {1, 0, 1.0f, 0x80000000}},
        StyleCase{"filled_rules", FilledRules(1.2f, "f"), gridtest::kTextResources, {1, 0, 1.2f, 0xFF000000}},
        StyleCase{"filled_and_stroked_rules", "0.25 w " + FilledRules(1.2f, "B"), gridtest::kTextResources,
                  {1, 0, 1.45f, 0xFF000000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridBorderTest, AStrokeBelowATenthOfOpacityDrawsNoTable) {
  EXPECT_TRUE(DrawnBorders("/Faint gs " + RuledTable(kXs, kYs, 1), kAlphaResources).empty());
}

TEST(GridBorderTest, APieceWithoutALineStaysUndrawnWithTheDefaultStyle) {
  // The middle row edge lacks its piece over the second column.
  std::string content = "0.5 w\n";
  // The middle edge is drawn from 100 to 200 and from 300 to 400. These two strokes keep it as a
  // row edge, while the piece from 200 to 300 has no line.
  content += "100 100 m 400 100 l S 100 160 m 400 160 l S 100 130 m 200 130 l S 300 130 m 400 130 l S\n";
  for (float x : kXs) content += std::to_string(x) + " 100 m " + std::to_string(x) + " 160 l S\n";
  CGridPage page(BuildPdf(Text(500, 700) + content));
  auto analyzer = page.Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 1u);
  const auto& grid = static_cast<const CStyledPageGrid&>(*analyzer->grids[0]);
  // Row 0 is the bottom row, so its top is the middle edge at y = 130. The undrawn piece reports
  // the default width of 1.0 and not the 0.5 of its neighbours.
  EXPECT_EQ(grid.GetBorder(0, 1, kBorderTop), (CGridBorder{0, 0, 1.0f, 0xFF000000}));
  EXPECT_EQ(grid.GetBorder(0, 0, kBorderTop), (CGridBorder{1, 0, 0.5f, 0xFF000000}));
}

TEST(GridBorderTest, APieceOverlappedByItsLineByThreeOrLessKeepsTheDefaultStyleButIsDrawn) {
  // A grid made by hand: the row edge's line reaches 3.0 into its piece.
  CRulingStore store;
  // The second column runs from 100 to 200 and row0 ends at 103, so the line covers exactly 3 of
  // that piece. The grid keeps pointers to these locals, which must outlive it.
  const CRulingLine row0{-1, 0, 0, 103, 0}, row1{-1, 0, 0, 200, 50};
  const CRulingLine col0{-1, 0, 0, 50, 0}, col1{-1, 0, 0, 50, 100}, col2{-1, 0, 0, 50, 200};
  CStyledPageGrid grid(0, CGridTolerances::ForFlags(0x80), &store, nullptr);
  grid.horizontalLines = {&row0, &row1};
  grid.verticalLines = {&col0, &col1, &col2};
  // An edge lists its position, first line, line count and ruled spans. The spans cover both
  // columns on the row edges, so the short piece counts as drawn although its line is too short
  // there to lend it a style.
  grid.rowEdges = {{0, 0, 1, {0, 1}}, {50, 1, 1, {0, 1}}};
  grid.columnEdges = {{0, 0, 1, {0, 0}}, {100, 1, 1, {0, 0}}, {200, 2, 1, {0, 0}}};
  ASSERT_TRUE(grid.BuildBorders());
  EXPECT_EQ(grid.GetBorder(0, 1, kBorderBottom), (CGridBorder{1, 0, 1.0f, 0xFF000000}));
}

}  // namespace
