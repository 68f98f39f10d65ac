// Table export: rows from the top, a cell per position with spans or
// merge marks, borders, fills, cell text, and clamped spans.

#include <gtest/gtest.h>

#include "layout/export/page_exporter.h"
#include "layout/export/table_exporter.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/styled_page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/model/text_column.h"
#include "tests/layout/export/text_export_support.h"

namespace {

using export_test::ExportSetup;
using export_test::MakeTableGrid;
using export_test::TestPage;

// Merges grid cells into one: the cell at (row, column) (from the bottom)
// spans `rows` x `columns`; the positions it covers point at it.
void Merge(CPageGrid& grid, int row, int column, int rows, int columns) {
  // There is one more edge than there are columns: four edges make a width of 3.
  const int width = static_cast<int>(grid.columnEdges.size()) - 1;
  // The map is row by row from the bottom, so in a 3 x 3 grid the position (2, 0) is entry 6.
  const int32_t keep = grid.cellMap[static_cast<size_t>(row * width + column)];
  grid.cells[static_cast<size_t>(keep)].rowSpan = rows;
  grid.cells[static_cast<size_t>(keep)].columnSpan = columns;
  // The covered cells stay in `cells`; just their map entries change. The span must fit the grid,
  // because a column past the last would land in the next row's entries.
  for (int r = row; r < row + rows; ++r) {
    for (int c = column; c < column + columns; ++c) grid.cellMap[static_cast<size_t>(r * width + c)] = keep;
  }
}

// A table on a recording target. `page` is declared before `setup` so that it is built first and
// destroyed last, as the exporter is bound to it.
struct TableRun {
  TestPage page;
  std::unique_ptr<ExportSetup> setup;
  export_test::TestGrid grid;
  TableRun(uint32_t kind, int rows, int columns, const std::function<void(CPageGrid&)>& shape = {}) {
    setup = std::make_unique<ExportSetup>(kind, page.Page());
    // Columns are 50 points wide and rows 20 points high, with the table's lower edge at 500; in
    // twips that is 1000 and 400.
    grid = MakeTableGrid(rows, columns, CPdfiumRect::FromLRBT(100, 100 + 50.0f * columns, 500, 500 + 20.0f * rows));
    // MakeTableGrid has already built a table from the unmerged grid, so after `shape` has changed
    // the cell map the table is built again from it.
    if (shape) {
      shape(*grid.grid);
      grid.table = std::make_shared<CTableGrid>(grid.grid.get(), 0);
    }
  }
  void Export() {
    setup->exporter->ExportTable(grid.table.get());
  }
  // The calls on each cell, in order, as Text() lines per cell.
  std::vector<std::vector<std::string>> Cells() const {
    std::vector<std::vector<std::string>> cells;
    // The result of a NewCell call is the id of the new cell, which then selects the calls made on
    // that cell.
    for (const auto& made : setup->log->Find("NewCell")) {
      std::vector<std::string> calls;
      for (const auto& call : setup->log->On(made.result)) calls.push_back(call.Text());
      cells.push_back(calls);
    }
    return cells;
  }
};

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(TableExport, PlainTableFromTheTopRow) {
  TableRun run(kLayoutTargetDocx, 2, 2);
  run.Export();
  EXPECT_EQ(run.setup->log->Find("NewRow").size(), 2u);
  const auto cells = run.Cells();
  ASSERT_EQ(cells.size(), 4u);
  // The first writer row holds the grid's upper row (row 1).
  EXPECT_EQ(cells[0][0], "SetRow(1)");
  EXPECT_EQ(cells[0][1], "SetColumn(0)");
  // Two cells per row, so the third cell opens the second writer row, which is grid row 0.
  EXPECT_EQ(cells[2][0], "SetRow(0)");
  for (const auto& cell : cells) {
    // A cell that covers a single position is written with span 0, not 1.
    EXPECT_TRUE(Contains(cell, "SetRowSpan(0)"));
    EXPECT_TRUE(Contains(cell, "SetColumnSpan(0)"));
    EXPECT_TRUE(Contains(cell, "SetHorizontalMerge(0)"));
    EXPECT_TRUE(Contains(cell, "SetEmpty()"));
  }
  EXPECT_EQ(run.setup->log->Find("SetRowHeights").front().Text(), "SetRowHeights([400,400])");
  EXPECT_EQ(run.setup->log->Find("SetColumnWidths").front().Text(), "SetColumnWidths([1000,1000])");
  EXPECT_EQ(run.setup->log->Find("Finish", "ITableTarget").size(), 1u);
}

TEST(TableExport, ColumnSpanInTheTopRow) {
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPptx}) {
    // Row 2 counted from the bottom is the top row, so the merged cell is the first one written.
    TableRun run(kind, 3, 3, [](CPageGrid& grid) { Merge(grid, 2, 0, 1, 2); });
    run.Export();
    const auto cells = run.Cells();
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_TRUE(Contains(cells[0], "SetColumnSpan(2)"));
    EXPECT_TRUE(Contains(cells[1], "SetHorizontalMerge(1)"));
    if (kind == kLayoutTargetDocx) {
      // Both positions carry the merged cell's whole rectangle.
      EXPECT_EQ(cells[0][10], cells[1][10]);
      EXPECT_EQ(cells[0][10].rfind("SetBounds(", 0), 0u);
    } else {
      // A pptx continuation gets exactly these three calls, with no position, bounds or borders.
      EXPECT_EQ(cells[1], (std::vector<std::string>{"SetHorizontalMerge(1)", "SetVerticalMerge(0)", "SetEmpty()"}));
    }
  }
}

// The merged cell starts in the upper writer row but ends in the lower one, so its bottom border
// has to come from the table's lower edge (2.0) and not from the edge between the rows (0.5).
TEST(TableExport, RowSpanTakesItsBottomBorderFromTheLowerRow) {
  TestPage page;
  auto grid = MakeTableGrid(2, 2, CPdfiumRect::FromLRBT(100, 200, 500, 540), 1.0f);
  Merge(*grid.grid, 0, 0, 2, 1);
  // Two columns have three vertices per row, so vertex 3 is the first one of the edge above grid
  // row 0.
  auto& vertices = static_cast<CStyledPageGrid&>(*grid.grid).vertexBorders;
  vertices[0].horizontal.width = 2.0f;  // the table's bottom edge under column 0
  vertices[3].horizontal.width = 0.5f;  // the edge between the rows
  grid.table = std::make_shared<CTableGrid>(grid.grid.get(), 0);
  const CExportContext context;
  // Building the slots writes nothing, so the exporter gets no table target.
  CTableExporter exporter(context, nullptr);
  exporter.BuildCellSlots(*grid.table);
  const auto& rows = exporter.GetRows();
  EXPECT_EQ(rows[0][0].rowSpan, 2);
  EXPECT_EQ(rows[1][0].verticalContinuation, 1);
  EXPECT_EQ(rows[1][0].cell, rows[0][0].cell);
  EXPECT_EQ(rows[0][0].gridRow, 1);
  TableCellBorder borders[4];
  SlotBorders(*grid.table, rows[0][0], borders);
  // Entry 3 is the bottom side.
  EXPECT_FLOAT_EQ(borders[3].width, 2.0f);
}

// The grid is made without a border width, so its sides are absent. On a filled cell they come out
// as drawn opaque black, on a plain cell as not drawn.
TEST(TableExport, BordersBlackOnFillsAndClamped) {
  TableRun run(kLayoutTargetDocx, 1, 2);
  run.grid.grid->cells[0].fillColor = 0xFF336699;
  TableCellSlot filled;
  filled.cell = run.grid.table->GetCell(0);
  TableCellBorder borders[4];
  SlotBorders(*run.grid.table, filled, borders);
  for (const TableCellBorder& border : borders) {
    EXPECT_EQ(border.drawn, 1);
    EXPECT_EQ(border.color, 0xFF000000u);
  }
  TableCellSlot plain;
  plain.cell = run.grid.table->GetCell(1);
  SlotBorders(*run.grid.table, plain, borders);
  EXPECT_EQ(borders[0].drawn, 0);  // no fill: absent sides stay absent
  EXPECT_FLOAT_EQ(borders[0].width, 1.0f);
  run.Export();
  const auto cells = run.Cells();
  // 0x33, 0x66 and 0x99 are 51, 102 and 153; the alpha byte is not written.
  EXPECT_TRUE(Contains(cells[0], "SetFillColor([51,102,153])"));
  EXPECT_FALSE(Contains(cells[1], "SetFillColor([255,255,255])"));
}

// Widths are clamped on both ends: 3 becomes 2.25, 0.1 becomes 0.25, and 1.5 passes unchanged.
TEST(TableExport, BorderWidthsStayWithinAQuarterAndTwoAndAQuarterPoints) {
  struct Case {
    float width;
    std::string written;
  } cases[] = {{3.0f, "2.25"}, {0.1f, "0.25"}, {1.5f, "1.5"}};
  for (const Case& c : cases) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    auto grid = MakeTableGrid(1, 1, CPdfiumRect::FromLRBT(100, 200, 500, 520), c.width);
    setup.exporter->ExportTable(grid.table.get());
    const auto borders = setup.log->Find("SetLeftBorder");
    ASSERT_EQ(borders.size(), 1u);
    // The comma after the number makes the match exact; without it 0.25 would also match 0.255.
    EXPECT_NE(borders[0].args[1].find("\"width\":" + c.written + ","), std::string::npos) << borders[0].args[1];
    EXPECT_NE(borders[0].args[1].find("\"drawn\":1"), std::string::npos);
  }
}

TEST(TableExport, PowerPoint97ListsRowsBottomFirst) {
  TableRun run(kLayoutTargetPowerPoint97, 2, 1);
  // The row edges are 500, 520 and 540 before this. The table is not built again, so the export
  // has to read the moved edge from the grid.
  run.grid.grid->rowEdges[2].position = 600;  // the upper row 80 points high
  run.Export();
  // 8 units per point: 20 points give 160 and 80 give 640, lower row first. The docx table below
  // uses 20 per point, upper row first.
  EXPECT_EQ(run.setup->log->Find("SetRowHeights").front().Text(), "SetRowHeights([160,640])");
  TableRun docx(kLayoutTargetDocx, 2, 1);
  docx.grid.grid->rowEdges[2].position = 600;
  docx.Export();
  EXPECT_EQ(docx.setup->log->Find("SetRowHeights").front().Text(), "SetRowHeights([1600,400])");
}

TEST(TableExport, APptxRowOfContinuationsOnlyJoinsTheRowAbove) {
  // Three rows of 20 points: column 0 one cell down all three, column 1 a
  // cell over the upper two. The middle row holds no cell of its own (Impress
  // would size it by the whole text of a cell over it): a pptx table joins
  // it to the row above, with the spans counting the rows left; docx keeps
  // every row.
  auto shape = [](CPageGrid& grid) {
    // From the top, both columns start a cell in the first row and continue it in the second; in
    // the third, column 0 still continues while column 1 has a cell of its own.
    Merge(grid, 0, 0, 3, 1);
    Merge(grid, 1, 1, 2, 1);
  };
  TableRun pptx(kLayoutTargetPptx, 3, 2, shape);
  pptx.Export();
  EXPECT_EQ(pptx.setup->log->Find("SetRowCount").front().Text(), "SetRowCount(2)");
  EXPECT_EQ(pptx.setup->log->Find("NewRow").size(), 2u);
  // 12700 EMU per point: the joined row is 20 + 20 points, or 508000, and the last row 254000.
  EXPECT_EQ(pptx.setup->log->Find("SetRowHeights").front().Text(), "SetRowHeights([508000,254000])");
  const auto cells = pptx.Cells();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_TRUE(Contains(cells[0], "SetRowSpan(2)"));
  // The cell over two rows is left with one after the join, which is written as 0.
  EXPECT_TRUE(Contains(cells[1], "SetRowSpan(0)"));
  EXPECT_TRUE(Contains(cells[2], "SetVerticalMerge(1)"));
  EXPECT_FALSE(Contains(cells[3], "SetVerticalMerge(1)"));
  TableRun docx(kLayoutTargetDocx, 3, 2, shape);
  docx.Export();
  EXPECT_EQ(docx.setup->log->Find("NewRow").size(), 3u);
  EXPECT_TRUE(Contains(docx.Cells()[0], "SetRowSpan(3)"));
}

TEST(TableExport, TableInsideAFrameGetsItsBoundsRelativeToTheCursor) {
  TableRun run(kLayoutTargetDocx, 1, 1);
  // The exporter is built here rather than through ExportTable so that its cursor box can be set
  // before the export.
  auto exporter =
      std::make_shared<CTableExporter>(run.setup->exporter->GetContext(), run.setup->exporter->GetPageBuilder()->AddTable());
  exporter->cursorBox = {100, 200, 5000, 9000};
  run.grid.grid->columnEdges[0].position = 20;   // x1 400
  run.grid.grid->columnEdges[1].position = 150;  // x2 3000
  run.grid.grid->rowEdges[0].position = 692;     // y2 2000
  run.grid.grid->rowEdges[1].position = 752;     // y1 800
  ASSERT_TRUE(exporter->Export(*run.grid.table));
  // Each bound has the same side of the cursor box taken off: 400 - 100, 800 - 200, 3000 - 5000
  // and 2000 - 9000. Heights are measured down from the top of a 792-point page, so edge 692 is
  // 100 points, or 2000 twips.
  EXPECT_EQ(run.setup->log->Find("SetRelativeBounds").front().Text(), "SetRelativeBounds([300,600,-2000,-7000])");
}

TEST(TableExportHostile, SpanPastTheLastColumnIsCutAndMissingCellsSkipped) {
  TableRun run(kLayoutTargetDocx, 2, 3);
  // The top-left cell claims 5 columns of a 3-column table.
  run.grid.grid->cells[3].columnSpan = 5;
  run.grid.table = std::make_shared<CTableGrid>(run.grid.grid.get(), 0);
  // Set on the table's cell as well, so that BuildCellSlots meets a span of 5 whatever the table's
  // constructor made of it.
  run.grid.table->cells[3]->columnSpan = 5;
  const CExportContext context;
  CTableExporter slots(context, nullptr);
  slots.BuildCellSlots(*run.grid.table);
  EXPECT_EQ(slots.GetRows()[0][0].columnSpan, 3);
  EXPECT_EQ(slots.GetRows()[0][2].horizontalContinuation, 1);
  // With no cell returned, the export must still ask for all 2 x 3 cells and finish the table
  // once.
  run.setup->log->AnswerNothing("ITableRowTarget.NewCell");
  run.Export();
  EXPECT_EQ(run.setup->log->Find("NewCell").size(), 6u);
  EXPECT_EQ(run.setup->log->Find("Finish", "ITableTarget").size(), 1u);
}

}  // namespace

namespace {

TEST(TableExport, CellTextGoesIntoTheCell) {
  TableRun run(kLayoutTargetDocx, 1, 1);
  CTableCell* cell = run.grid.table->GetCell(0);
  std::vector<std::unique_ptr<CTextWord>> words;
  // The cell spans 100 to 150 across and 272 to 292 down from the page top, so this word lies
  // inside it.
  words.push_back(export_test::MakeWord(run.page, L"cell", {110, 275, 140, 287}));
  std::vector<std::unique_ptr<CTextColumn>> lines;
  lines.push_back(export_test::ColumnOfWords(std::move(words)));
  std::vector<std::shared_ptr<CTextBand>> paragraphs;
  paragraphs.push_back(export_test::MakeBand(std::move(lines)));
  auto frame = export_test::MakeFrame(std::move(paragraphs));
  // The cell owns its frame, so it gets a new one that is given the bands of the frame made above.
  cell->frame = std::make_unique<CTextFrame>();
  cell->frame->bands = frame->bands;
  run.Export();
  const auto cells = run.Cells();
  ASSERT_EQ(cells.size(), 1u);
  // SetEmpty marks a cell without text; a cell with text gets its direction and rotation instead.
  EXPECT_FALSE(Contains(cells[0], "SetEmpty()"));
  EXPECT_TRUE(Contains(cells[0], "SetVertical(0)"));
  EXPECT_TRUE(Contains(cells[0], "SetTextRotation(0)"));
  EXPECT_EQ(export_test::RunTexts(*run.setup->log).front(), "cell");
}

}  // namespace
