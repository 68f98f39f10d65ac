/*
 * Turns a table plan in device space into a styled grid and a table grid of the page. The edges
 * are checked and converted to page space first, which flips the rows, because the plan counts
 * them from the top and the grid from the bottom. The planned cells are then laid into a cell map,
 * gaps are filled with empty cells, and borders are written to the grid's vertices. Text moves out
 * of the plan's slots after the last check that can fail, and the page's lists are extended at the
 * very end.
 */
#include "layout/table/stream/text_table_plan.h"

#include <algorithm>

#include "layout/model/layout_page.h"
#include "layout/model/text_band.h"
#include "layout/model/text_frame.h"
#include "pdf/model/engine_page.h"
#include "layout/table/grid/grid_tolerances.h"
#include "layout/table/grid/styled_page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/stream/limits.h"

namespace {

// Written as a negated comparison so that a NaN edge fails as well as an equal or smaller one.
bool Ascending(const std::vector<float>& edges) {
  if (edges.size() < 2 || edges.size() > stream_limits::kMaxEdges) return false;
  for (size_t i = 1; i < edges.size(); ++i) {
    if (!(edges[i] > edges[i - 1])) return false;
  }
  return true;
}

// Expects the cell in grid rows, counted from the lowest edge. A vertex holds the border running
// from it to the next row edge (vertical) and to the next column edge (horizontal). With 3 column
// edges, a single cell at row 0, column 0 writes vertices 0 and 1 for its left and right sides and
// 0 and 3 for its lower and upper ones. A side shared by two cells keeps the border written last.
void SetSides(CStyledPageGrid& grid, const CGridCell& cell, const CGridBorder& border) {
  const size_t width = grid.columnEdges.size();
  auto vertex = [&](int32_t r, int32_t c) -> CGridVertexBorders& {
    return grid.vertexBorders[static_cast<size_t>(r) * width + static_cast<size_t>(c)];
  };
  for (int32_t r = cell.row; r < cell.row + cell.rowSpan; ++r) {
    vertex(r, cell.column).vertical = border;
    vertex(r, cell.column + cell.columnSpan).vertical = border;
  }
  for (int32_t c = cell.column; c < cell.column + cell.columnSpan; ++c) {
    vertex(cell.row, c).horizontal = border;
    vertex(cell.row + cell.rowSpan, c).horizontal = border;
  }
}

}  // namespace

bool IsTextTablePlanValid(const CTextTablePlan& plan) {
  return Ascending(plan.columnEdges) && Ascending(plan.rowEdges);
}

bool MakeTextTable(CLayoutPage& page, CTextTablePlan& plan) {
  if (!IsTextTablePlanValid(plan)) return false;
  const int32_t rows = static_cast<int32_t>(plan.rowEdges.size()) - 1;
  const int32_t columns = static_cast<int32_t>(plan.columnEdges.size()) - 1;
  std::vector<int32_t> cellMap(static_cast<size_t>(rows) * static_cast<size_t>(columns), -1);
  auto grid = std::make_shared<CStyledPageGrid>(0, CGridTolerances::ForFlags(kGridPageElementMode), nullptr, nullptr);

  // Page space: rows from the lowest edge up, so grid row edge k is the
  // device edge rows - k.
  const float x0 = plan.columnEdges.front();
  const float y0 = plan.rowEdges.front();
  // Reading the row edges from last to first makes the page positions ascend, since device y runs
  // down and page y up.
  for (int32_t k = 0; k <= rows; ++k) {
    CGridEdge edge;
    edge.position = page.DeviceToPagePoint(x0, plan.rowEdges[static_cast<size_t>(rows - k)]).y;
    grid->rowEdges.push_back(edge);
  }
  for (int32_t k = 0; k <= columns; ++k) {
    CGridEdge edge;
    edge.position = page.DeviceToPagePoint(plan.columnEdges[static_cast<size_t>(k)], y0).x;
    grid->columnEdges.push_back(edge);
  }
  auto ascending = [](const std::vector<CGridEdge>& edges) {
    for (size_t i = 1; i < edges.size(); ++i) {
      if (!(edges[i].position > edges[i - 1].position)) return false;
    }
    return true;
  };
  // Only pages whose device axes run along the page's (no rotation).
  if (!ascending(grid->rowEdges) || !ascending(grid->columnEdges)) return false;

  for (const CTextTableCellPlan& cell : plan.cells) {
    if (cell.row < 0 || cell.column < 0 || cell.rowSpan < 1 || cell.columnSpan < 1 ||
        cell.row + cell.rowSpan > rows || cell.column + cell.columnSpan > columns)
      return false;
    // The planned top row becomes the lowest grid row of the span: with 3 rows, a cell at row 0
    // spanning 2 gets lowest = 3 - (0 + 2) = 1 and covers grid rows 1 and 2.
    const int32_t lowest = rows - (cell.row + cell.rowSpan);
    for (int32_t r = lowest; r < lowest + cell.rowSpan; ++r) {
      for (int32_t c = cell.column; c < cell.column + cell.columnSpan; ++c) {
        int32_t& entry = cellMap[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
        // An entry other than -1 already belongs to an earlier cell, so the plan overlaps.
        if (entry != -1) return false;
        entry = static_cast<int32_t>(grid->cells.size());
      }
    }
    CGridCell made(0, lowest, cell.rowSpan, cell.column, cell.columnSpan, grid.get());
    made.fillColor = cell.fill;
    grid->cells.push_back(std::move(made));
  }
  // The planned cells come first in the grid, so index k below means the same cell in plan.cells
  // and grid->cells; the filler cells must be appended after them.
  const size_t planned = grid->cells.size();
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      int32_t& entry = cellMap[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
      if (entry != -1) continue;
      entry = static_cast<int32_t>(grid->cells.size());
      grid->cells.emplace_back(0, r, 1, c, 1, grid.get());
    }
  }
  grid->cellMap = std::move(cellMap);
  grid->vertexBorders.assign(grid->rowEdges.size() * grid->columnEdges.size(), CGridVertexBorders{});
  for (size_t k = 0; k < planned; ++k) {
    if (plan.cells[k].border.drawn) SetSides(*grid, grid->cells[k], plan.cells[k].border);
  }

  const int32_t rotation = page.GetEnginePage() ? page.GetEnginePage()->GetRotate() : 0;
  auto table = std::make_shared<CTableGrid>(grid.get(), rotation);
  if (!table->HasCells()) return false;
  for (size_t k = 0; k < planned; ++k) {
    CTextTableCellPlan& cell = plan.cells[k];
    CTableCell* target = table->GetCell(static_cast<int32_t>(k));
    // Without both a filled slot and a source frame the text stays where it is, and the cell is
    // left for the grouping stage.
    if (!target || !cell.content || !*cell.content || !cell.source) continue;
    CTextFrame* frame = target->frame ? target->frame.get() : target->CreateFrame(*cell.source);
    std::unique_ptr<CTextColumn> column = std::move(*cell.content);
    // The cell carries the fill and border now.
    column->fillColor.reset();
    column->borderColor.reset();
    column->borderWidth = 0.0f;
    column->fillAlpha = 255;
    // The bounds must be current before the band copies them, and the band must copy them before
    // the column is moved into it.
    column->UpdateBounds();
    auto band = std::make_shared<CTextBand>();
    band->rect = column->rect;
    band->orderNumber = column->orderNumber;
    band->columns.push_back(std::move(column));
    frame->bands.push_back(std::move(band));
    frame->rect = frame->ComputeBounds();
  }
  // The cells and the table were built from a raw pointer to the grid, so the page has to hold the
  // grid for as long as it holds the table.
  page.textGrids.push_back(grid);
  page.tables.push_back(std::move(table));
  return true;
}
