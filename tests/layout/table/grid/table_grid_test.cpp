// Table grids: rotation, the position map, cells and their spans, side
// remapping and cell frames; and on qpdf-rotated corpus pages, table rows
// and sides as the displayed page shows them.

#include <gtest/gtest.h>

#include <cmath>

#include "layout/model/text_frame.h"
#include "layout/table/grid/styled_page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "tests/layout/table/grid/grid_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using gridtest::CGridPage;

// A grid of `rows` x `columns` unit positions, one cell each, except for
// the cells listed as {row, column, rowSpan, columnSpan}; `rejected`
// positions are -2.
std::unique_ptr<CStyledPageGrid> MakeGrid(int rows, int columns, const std::vector<std::vector<int>>& merged = {},
                                          const std::vector<std::pair<int, int>>& rejected = {}) {
  auto grid = std::make_unique<CStyledPageGrid>(0, CGridTolerances::ForFlags(0x80), nullptr, nullptr);
  // There is one more edge than there are positions. Position (r, c) therefore covers x from 20c
  // to 20c + 20 and y from 10r to 10r + 10, which is where the rectangles expected below come
  // from.
  for (int r = 0; r <= rows; ++r) grid->rowEdges.push_back({static_cast<float>(r) * 10, 0, 0, {}});
  for (int c = 0; c <= columns; ++c) grid->columnEdges.push_back({static_cast<float>(c) * 20, 0, 0, {}});
  // -1 stands for a position not yet given a cell. The last loop fills only those, so rejected and
  // merged positions must be written before it.
  grid->cellMap.assign(static_cast<size_t>(rows * columns), -1);
  auto at = [&](int r, int c) -> int32_t& { return grid->cellMap[static_cast<size_t>(r * columns + c)]; };
  for (const auto& [r, c] : rejected) at(r, c) = -2;
  for (const auto& m : merged) {
    for (int r = m[0]; r < m[0] + m[2]; ++r) {
      // The list's size before the cell is appended is the index that cell will get, so every
      // position of the span points at the one cell added below.
      for (int c = m[1]; c < m[1] + m[3]; ++c) at(r, c) = static_cast<int32_t>(grid->cells.size());
    }
    grid->cells.emplace_back(0, m[0], m[2], m[1], m[3], grid.get());
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (at(r, c) != -1) continue;
      // Single cells are numbered row by row after the merged ones. In a plain 2 x 3 grid,
      // position (1, 0) gets cell 3.
      at(r, c) = static_cast<int32_t>(grid->cells.size());
      grid->cells.emplace_back(0, r, 1, c, 1, grid.get());
    }
  }
  return grid;
}

TEST(TableGridTest, RotationsAreTakenToZeroTo359) {
  EXPECT_EQ(CTableGrid::NormalizeRotation(-90), 270u);
  EXPECT_EQ(CTableGrid::NormalizeRotation(450), 90u);
  EXPECT_EQ(CTableGrid::NormalizeRotation(360), 0u);
  EXPECT_EQ(CTableGrid::NormalizeRotation(-720), 0u);
  // The smallest int has no positive counterpart, so the remainder must be taken before anything
  // is added: INT32_MIN % 360 is -128, which gives 232.
  EXPECT_EQ(CTableGrid::NormalizeRotation(INT32_MIN), static_cast<uint32_t>((INT32_MIN % 360 + 360) % 360));
}

TEST(TableGridTest, AQuarterTurnSwapsRowsAndColumns) {
  auto grid = MakeGrid(2, 3);
  CTableGrid table(grid.get(), 90);
  EXPECT_EQ(table.rows, 3);
  EXPECT_EQ(table.columns, 2);
  EXPECT_EQ(table.axesKept, 0);
  // At 90 degrees table rows count down the grid's columns and table columns follow its rows, so
  // the first position lands on the last grid column, 3 - 1 - 0 = 2.
  EXPECT_EQ(table.positionMap[0].gridRow, 0);
  EXPECT_EQ(table.positionMap[0].gridColumn, 2);
}

TEST(TableGridTest, AHalfTurnStartsAtTheGridsTopRight) {
  auto grid = MakeGrid(2, 3);
  CTableGrid table(grid.get(), 180);
  EXPECT_EQ(table.positionMap[0].gridRow, 1);
  EXPECT_EQ(table.positionMap[0].gridColumn, 2);
  // Grid position (1, 2) lies between column edges 40 and 60 and row edges 10 and 20.
  EXPECT_EQ(table.GetGridRect(0, 0), CPdfiumRect::FromLRBT(40, 60, 10, 20));
}

TEST(TableGridTest, SpansTurnWithTheTableAndCellsTakeThePositionMetFirst) {
  // A cell two grid rows high at grid (0, 1).
  auto grid = MakeGrid(2, 3, {{0, 1, 2, 1}});
  CTableGrid table(grid.get(), 90);
  // The merged cell is the first one MakeGrid adds, hence index 0.
  const CTableCell* cell = table.GetCell(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rowSpan, 1);
  EXPECT_EQ(cell->columnSpan, 2);
  // Grid column 1 is table row 3 - 1 - 1 = 1; grid rows 0 and 1 are table
  // columns 0 and 1, met first at column 0.
  EXPECT_EQ(cell->row, 1);
  EXPECT_EQ(cell->column, 0);
  EXPECT_EQ(table.GetCellAt(1, 1), cell);
}

TEST(TableGridTest, RejectedPositionsHaveNoTableCell) {
  auto grid = MakeGrid(2, 2, {}, {{1, 1}});
  CTableGrid table(grid.get(), 0);
  // Position (1, 1) of two columns is entry 1 * 2 + 1 = 3. The map keeps the grid's -2 instead of
  // a cell index.
  EXPECT_EQ(table.positionMap[3].cellIndex, -2);
  EXPECT_EQ(table.GetCellAt(1, 1), nullptr);
  EXPECT_NE(table.GetCellAt(0, 0), nullptr);
}

TEST(TableGridTest, LookupsOutOfRangeAnswerNothing) {
  auto grid = MakeGrid(2, 2);
  CTableGrid table(grid.get(), 0);
  CTableCell* cell = nullptr;
  EXPECT_EQ(table.GetCell(-1), nullptr);
  // The four cells have indices 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(table.GetCell(4), nullptr);
  EXPECT_FALSE(table.TryGetCell(4, &cell));
  EXPECT_TRUE(table.TryGetCell(3, &cell));
  EXPECT_EQ(cell, table.GetCell(3));
  EXPECT_EQ(table.GetCellAt(2, 0), nullptr);
  EXPECT_EQ(table.GetCellAt(0, -1), nullptr);
  EXPECT_EQ(table.GetGridRect(5, 5), CPdfiumRect());
  EXPECT_EQ(table.GetCellBorder(9, 9, kBorderLeft), CGridBorder{});
  // A grid without edges must come out with 0 rows, not with an edge count less one, which would
  // be -1.
  CPageGrid empty(0, CGridTolerances::ForFlags(0x80));
  CTableGrid none(&empty, 90);
  EXPECT_FALSE(none.HasCells());
  EXPECT_EQ(none.rows, 0);
  EXPECT_TRUE(none.cells.empty());
}

TEST(TableGridTest, SidesAreRemappedByTheRotation) {
  auto grid = MakeGrid(1, 1);
  // A 1 x 1 grid has four vertices, numbered along the bottom row first. Each holds the border
  // running right from it and the one running up, so the cell's right side belongs to vertex 1 and
  // its top to vertex 2.
  grid->vertexBorders.assign(4, {});
  grid->vertexBorders[0].horizontal.width = 1;  // bottom of (0, 0)
  grid->vertexBorders[0].vertical.width = 2;    // left
  grid->vertexBorders[1].vertical.width = 3;    // right
  grid->vertexBorders[2].horizontal.width = 4;  // top
  const float left = 2, bottom = 1, right = 3, top = 4;
  struct Case {
    int rotation;
    float sides[4];  // table sides left, bottom, right, top
  } cases[] = {{0, {left, bottom, right, top}},
               // Turned clockwise for display, the grid's bottom shows on
               // the left.
               {90, {bottom, right, top, left}},
               {180, {right, top, left, bottom}},
               {270, {top, left, bottom, right}}};
  for (const Case& c : cases) {
    CTableGrid table(grid.get(), c.rotation);
    // Sides are numbered left, bottom, right, top, and each quarter turn moves the lookup on by
    // one. At 90 degrees side 0 reads grid side 1, the bottom, of width 1.
    for (int side = 0; side < 4; ++side) {
      EXPECT_EQ(table.GetCellBorder(0, 0, side).width, c.sides[side]) << c.rotation << " side " << side;
    }
    EXPECT_EQ(table.GetCellBorder(0, 0, 4), CGridBorder{});
  }
}

TEST(TableGridTest, CellFramesTakeTheDirectionOfTheirModel) {
  auto grid = MakeGrid(1, 1);
  CTableGrid table(grid.get(), 0);
  CTextFrame model;
  model.direction = 2;
  model.vertical = true;
  model.mainFrame = true;
  CTableCell* cell = table.GetCell(0);
  CTextFrame* frame = cell->CreateFrame(model);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->direction, 2u);
  EXPECT_TRUE(frame->vertical);
  // Direction and vertical are taken from the model, but a cell's frame never becomes a main frame
  // here, even when the model is one.
  EXPECT_FALSE(frame->mainFrame);
  EXPECT_EQ(frame->GetKind(), LayoutItemKind::kTextFrame);
  EXPECT_TRUE(frame->bands.empty());
  // A second call keeps the frame made first.
  EXPECT_EQ(cell->CreateFrame(CTextFrame()), frame);
  EXPECT_EQ(cell->GetRect(), CPdfiumRect::FromLRBT(0, 20, 0, 10));
}

// A corpus file turned by qpdf --rotate, in the scratch folder.
std::string Rotated(const std::string& name, int degrees) {
  // The angle is part of the name, so different turns of the same file do not overwrite each
  // other.
  const std::string out = vantrel::testing::ScratchDir() + "/" + std::to_string(degrees) + "-" + name;
  const auto result = vantrel::testing::RunToolUncached(
      {"qpdf", "--rotate=+" + std::to_string(degrees), vantrel::testing::CorpusPath(name), out});
  // A failed run is reported here but does not stop the test, and the path is returned all the
  // same.
  EXPECT_EQ(result.exitCode, 0);
  return out;
}

struct RotatedCase {
  std::string file;
  int degrees;
};

class RotatedPageTest : public ::testing::TestWithParam<RotatedCase> {};

TEST_P(RotatedPageTest, TableRowsAndSidesAreThoseOfTheDisplayedPage) {
  const RotatedCase& c = GetParam();
  auto plain = CGridPage::FromCorpus(c.file);
  CGridPage turned(vantrel::testing::ReadFileBytes(Rotated(c.file, c.degrees)));
  ASSERT_TRUE(turned.ok());
  // qpdf adds its turn to any the page already has, so this also shows that the source page was
  // upright. The page counts its rotation in quarter turns.
  ASSERT_EQ(turned.page()->GetRotation() * 90, c.degrees);
  auto plainAnalyzer = plain->Analyze(0x80);
  auto turnedAnalyzer = turned.Analyze(0x80);
  // Stops the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(turnedAnalyzer->grids.size(), plainAnalyzer->grids.size());
  // Squeezing the page into a 1000 x 1000 square may distort it, but only the order of positions
  // and the matching of sides are compared.
  const CPdfiumMatrix display = turned.page()->GetDisplayMatrix(0, 0, 1000, 1000, 0);
  for (size_t g = 0; g < turnedAnalyzer->grids.size(); ++g) {
    CPageGrid* grid = turnedAnalyzer->grids[g].get();
    const auto& styled = static_cast<const CStyledPageGrid&>(*grid);
    // The rotated page holds the same grid in user space.
    EXPECT_EQ(gridtest::Shape(*grid), gridtest::Shape(*plainAnalyzer->grids[g]));
    CTableGrid table(grid, c.degrees);
    CTableGrid upright(plainAnalyzer->grids[g].get(), 0);
    EXPECT_EQ(table.rows * table.columns, upright.rows * upright.columns);
    // A quarter turn makes the upright columns into rows, while a half turn leaves them columns.
    EXPECT_EQ(c.degrees % 180 ? table.rows : table.columns, upright.columns);
    for (int t = 0; t < table.rows; ++t) {
      for (int j = 0; j < table.columns; ++j) {
        CPdfiumRect device = display.TransformRect(table.GetGridRect(t, j));
        // Rows count from the displayed bottom (device y down), columns
        // from the displayed left.
        if (j > 0) {
          EXPECT_GT(device.left, display.TransformRect(table.GetGridRect(t, j - 1)).left);
        }
        if (t > 0) {
          EXPECT_LT(device.top, display.TransformRect(table.GetGridRect(t - 1, j)).top);
        }
        // Each table side is the grid piece that lies on that side on the
        // displayed page.
        const CTablePosition& p = table.positionMap[static_cast<size_t>(t * table.columns + j)];
        const float x0 = grid->columnEdges[p.gridColumn].position, x1 = grid->columnEdges[p.gridColumn + 1].position;
        const float y0 = grid->rowEdges[p.gridRow].position, y1 = grid->rowEdges[p.gridRow + 1].position;
        // Listed by grid side number: left, bottom, right, top.
        const CPdfiumPoint middles[4] = {{x0, (y0 + y1) / 2}, {(x0 + x1) / 2, y0}, {x1, (y0 + y1) / 2}, {(x0 + x1) / 2, y1}};
        for (int side = 0; side < 4; ++side) {
          const int gridSide = CTableGrid::GridSideOf(table.rotation, side);
          const CPdfiumPoint at = display.Transform(middles[gridSide]);
          // The entries follow the side numbers, so the bottom side expects device.top, the larger
          // y, which is lower on the displayed page.
          const float expected[4] = {device.left, device.top, device.right, device.bottom};  // top: larger device y
          // Left and right sides have even numbers and are compared by x, bottom and top by y.
          EXPECT_NEAR(side % 2 ? at.y : at.x, expected[side], 0.01) << t << "," << j << " side " << side;
          EXPECT_EQ(table.GetCellBorder(t, j, side), styled.GetBorder(p.gridRow, p.gridColumn, gridSide));
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RotatedPageTest,
                         ::testing::Values(RotatedCase{"lo-report.pdf", 90}, RotatedCase{"lo-report.pdf", 180},
                                           RotatedCase{"lo-report.pdf", 270}, RotatedCase{"rl-tables.pdf", 90},
                                           RotatedCase{"rl-tables.pdf", 180}, RotatedCase{"rl-tables.pdf", 270}),
                         [](const auto& info) {
                           // Drops the four characters of ".pdf" and adds the angle.
                           std::string name = info.param.file.substr(0, info.param.file.size() - 4) + "_" +
                                              std::to_string(info.param.degrees);
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "lo-report.pdf" at 90 becomes "lo_report_90".
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

}  // namespace
