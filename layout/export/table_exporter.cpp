/*
 * Turns a table grid into writer rows and cells by way of a matrix of slots. Grid rows count from
 * the bottom and slot rows from the top, so row indices are flipped when the matrix is built.
 * Export sends the table's bounds, counts and sizes first, then the rows with their cells, then
 * Finish. Borders are worked out per slot just before its cell is written. Export and
 * TopBorderWidth both rebuild the same slot matrix, so it describes the grid passed last.
 */
#include "layout/export/table_exporter.h"

#include <algorithm>

#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/leaf_boxes.h"
#include "layout/export/table_cell_exporter.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/layout_page.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"

namespace {

constexpr uint32_t kNoFill = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Edge positions along one axis of the source grid.
float EdgeSize(const std::vector<CGridEdge>& edges, int32_t k) {
  // A size needs the edge after k as well: edges at 0, 10 and 25 give 10 for k = 0, 15 for k = 1
  // and 0 for k = 2.
  if (k < 0 || static_cast<size_t>(k) + 1 >= edges.size()) return 0.0f;
  return edges[static_cast<size_t>(k) + 1].position - edges[static_cast<size_t>(k)].position;
}

const CTablePosition* PositionAt(const CTableGrid& grid, int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row >= grid.rows || column >= grid.columns) return nullptr;
  // Positions are stored row by row. The size check covers a map shorter than rows x columns.
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(grid.columns) + static_cast<size_t>(column);
  return index < grid.positionMap.size() ? &grid.positionMap[index] : nullptr;
}

}  // namespace

void SlotBorders(const CTableGrid& grid, const TableCellSlot& slot, TableCellBorder borders[4]) {
  const int32_t g = slot.gridRow;
  const int32_t c = slot.gridColumn;
  // A span of 0 means the position starts none, so the offset to the far side is 0, as for a span
  // of 1.
  const int32_t cs = std::max(slot.columnSpan - 1, 0);
  const int32_t rs = std::max(slot.rowSpan - 1, 0);
  borders[0] = grid.GetCellBorder(g, c, kBorderLeft);
  borders[1] = grid.GetCellBorder(g, c, kBorderTop);
  borders[2] = grid.GetCellBorder(g, c + cs, kBorderRight);
  // Grid rows count from the bottom, so the lower end of a span has the smaller index: gridRow 4
  // with rowSpan 3 takes its bottom border from row 2.
  borders[3] = grid.GetCellBorder(g - rs, c + cs, kBorderBottom);
  if (slot.cell) {
    const uint32_t fill = slot.cell->source ? slot.cell->source->fillColor : kNoFill;
    // This also runs for a cell without fill, where the compared value is 0xFFFFFFFF, so a border
    // of that colour becomes black there too.
    for (int i = 0; i < 4; ++i) {
      if (borders[i].color == fill) borders[i].color = kBlack;
    }
    if (fill != kNoFill) {
      for (int i = 0; i < 4; ++i) {
        if (!borders[i].drawn) {
          borders[i].drawn = 1;
          borders[i].color = kBlack;
        }
      }
    }
  }
  // Comes last so that sides switched on above also get a width of at least 0.25.
  for (int i = 0; i < 4; ++i) borders[i].width = std::clamp(borders[i].width, 0.25f, 2.25f);
}

void CTableExporter::BuildCellSlots(const CTableGrid& grid) {
  const int32_t rows = std::max(grid.rows, 0);
  const int32_t columns = std::max(grid.columns, 0);
  // Every slot starts afresh, so no marks remain from an earlier grid.
  rows_.assign(static_cast<size_t>(rows), std::vector<TableCellSlot>(static_cast<size_t>(columns)));
  for (size_t k = 0; k < grid.cells.size() && k <= static_cast<size_t>(INT32_MAX); ++k) {
    CTableCell* cell = grid.GetCell(static_cast<int32_t>(k));
    if (!cell) continue;
    const int32_t rs = cell->rowSpan;
    const int32_t column = cell->column;
    // A cell's row is the lowest one it covers. With 5 rows, a cell at row 1 spanning 3 has its
    // top at 5 - 3 - 1 = 1 and fills slot rows 1 to 3, which are grid rows 3 to 1. The 64-bit
    // arithmetic keeps extreme values from overflowing before the range check.
    const int64_t top = rs <= 1 ? int64_t{rows} - 1 - cell->row : int64_t{rows} - rs - cell->row;
    if (top < 0 || top >= rows || column < 0 || column >= columns || rs <= 0) continue;
    // A span reaching past the table is cut at its edge.
    const int32_t rowCount = static_cast<int32_t>(std::min<int64_t>(rs, rows - top));
    const int32_t cs = static_cast<int32_t>(std::min<int64_t>(cell->columnSpan, int64_t{columns} - column));
    TableCellSlot& head = rows_[static_cast<size_t>(top)][static_cast<size_t>(column)];
    // Spans below 2 stay 0, which readers of the slot take as no span.
    if (cs >= 2) head.columnSpan = cs;
    if (rowCount >= 2) head.rowSpan = rowCount;
    for (int32_t u = 0; u < rowCount; ++u) {
      const int32_t t = static_cast<int32_t>(top) + u;
      const int32_t g = rows - 1 - t;
      if (cs <= 0) continue;
      TableCellSlot& slot = rows_[static_cast<size_t>(t)][static_cast<size_t>(column)];
      slot.gridRow = g;
      slot.gridColumn = column;
      slot.cell = cell;
      // Each edge of a merged block keeps the span running along it. In a 2 x 2 block the top left
      // slot has both spans, the top right has rowSpan 2 and the horizontal mark, the lower left
      // has columnSpan 2 and the vertical mark, and the lower right has both marks and no span.
      // SlotBorders needs these spans to reach the block's far sides.
      if (u > 0) {
        slot.verticalContinuation = 1;
        if (cs >= 2) slot.columnSpan = cs;
      }
      for (int32_t c = column + 1; c < column + cs; ++c) {
        TableCellSlot& next = rows_[static_cast<size_t>(t)][static_cast<size_t>(c)];
        next.gridRow = g;
        next.gridColumn = c;
        next.cell = cell;
        next.horizontalContinuation = 1;
        if (u > 0) next.verticalContinuation = 1;
        if (u == 0 && rowCount >= 2) next.rowSpan = rowCount;
      }
    }
  }
}

float CTableExporter::TopBorderWidth(const CTableGrid& grid) {
  BuildCellSlots(grid);
  float width = 0.0f;
  if (rows_.empty()) return width;
  for (const TableCellSlot& slot : rows_.front()) {
    if (!slot.cell) continue;
    TableCellBorder borders[4];
    SlotBorders(grid, slot, borders);
    // SlotBorders has already limited the width, so a result other than 0 lies within 0.25 to
    // 2.25.
    if (borders[1].drawn) width = std::max(width, borders[1].width);
  }
  return width;
}

bool CTableExporter::Export(const CTableGrid& grid) {
  if (!context_.page || !context_.target || !target_) return false;
  ILayoutTarget& target = *context_.target;
  const CLayoutPage& page = *context_.page;
  const LayoutRect w = ToLayoutRect(target, page.PageToDeviceRect(TableGridRect(grid)));
  target_->SetBounds(w);
  if (cursorBox.x1 || cursorBox.y1 || cursorBox.x2 || cursorBox.y2) {
    target_->SetRelativeBounds({ClampToInt32(int64_t{w.x1} - cursorBox.x1), ClampToInt32(int64_t{w.y1} - cursorBox.y1),
                                ClampToInt32(int64_t{w.x2} - cursorBox.x2), ClampToInt32(int64_t{w.y2} - cursorBox.y2)});
  }
  // A pptx row whose every position continues a cell from the row above
  // holds no cell of its own: Impress sizes such a row by the whole text
  // of a cell over it and grows the table, so it joins the row above (no
  // cell edge lies between the two).
  BuildCellSlots(grid);
  std::vector<bool> joined(rows_.size(), false);
  size_t joinedCount = 0;
  if (target.GetKind() == kLayoutTargetPptx) {
    // The first row has no row above to join, so the search starts at 1. The test for an empty row
    // is needed because all_of is true for an empty range.
    for (size_t b = 1; b < rows_.size(); ++b) {
      const bool continues = !rows_[b].empty() && std::all_of(rows_[b].begin(), rows_[b].end(), [](const auto& slot) {
        return slot.cell && slot.verticalContinuation;
      });
      if (continues) {
        joined[b] = true;
        ++joinedCount;
      }
    }
  }
  target_->SetRowCount(ClampToInt32(int64_t{grid.rows} - static_cast<int64_t>(joinedCount)));
  target_->SetColumnCount(grid.columns);
  static const std::vector<CGridEdge> kNoEdges;
  const std::vector<CGridEdge>& rowEdges = grid.grid ? grid.grid->rowEdges : kNoEdges;
  const std::vector<CGridEdge>& columnEdges = grid.grid ? grid.grid->columnEdges : kNoEdges;
  // When the axes are not kept, the table is turned against its source grid, so row heights come
  // from the column edges and column widths from the row edges. The first position of a row or
  // column stands for all of it, and a position outside the map gives 0.
  auto heightOf = [&](int32_t i) {
    const CTablePosition* e = PositionAt(grid, i, 0);
    if (!e) return 0;
    return target.PointsToUnits(grid.axesKept ? EdgeSize(rowEdges, e->gridRow) : EdgeSize(columnEdges, e->gridColumn));
  };
  std::vector<int32_t> heights, widths;
  if (target.GetKind() == kLayoutTargetPowerPoint97) {
    for (int32_t i = 0; i < grid.rows; ++i) heights.push_back(heightOf(i));
  } else {
    for (int32_t i = grid.rows - 1; i >= 0; --i) heights.push_back(heightOf(i));
  }
  for (int32_t j = 0; j < grid.columns; ++j) {
    const CTablePosition* e = PositionAt(grid, 0, j);
    widths.push_back(!e ? 0
                        : target.PointsToUnits(grid.axesKept ? EdgeSize(columnEdges, e->gridColumn)
                                                             : EdgeSize(rowEdges, e->gridRow)));
  }
  // Joining happens for pptx only, where heights run from the top like the slot rows. Heights 20,
  // 10 and 15 with the second row joined become 30 and 15, so the total is unchanged.
  if (joinedCount > 0) {
    std::vector<int32_t> kept;
    for (size_t b = 0; b < heights.size(); ++b) {
      if (b < joined.size() && joined[b] && !kept.empty()) {
        kept.back() = ClampToInt32(int64_t{kept.back()} + heights[b]);
      } else {
        kept.push_back(heights[b]);
      }
    }
    heights = std::move(kept);
  }
  target_->SetRowHeights(heights);
  target_->SetColumnWidths(widths);
  size_t written = 0;
  for (size_t b = 0; b < rows_.size(); ++b) {
    if (joined[b]) continue;
    std::shared_ptr<ITableRowTarget> row = target_->NewRow();
    // Counts rows asked for, even when the writer returns none, so later rows still find their own
    // height in the shortened list.
    const size_t index = written++;
    if (!row) continue;
    row->SetHeight(index < heights.size() ? heights[index] : 0);
    for (const TableCellSlot& slot : rows_[b]) {
      std::shared_ptr<ITableCellTarget> cell = row->NewCell();
      // A writer that gives no cell loses that position only.
      if (!cell) continue;
      CTableCellExporter cellExporter(context_, cell);
      // Borders are the source grid's; the span written counts the rows
      // left after joining.
      SlotBorders(grid, slot, cellExporter.borders);
      TableCellSlot spanned = slot;
      if (slot.rowSpan >= 2 && joinedCount > 0) {
        // Only joined rows below this one and inside the span are taken off: a span of 3 over one
        // joined row becomes 2, while a span of 2 drops to 1 and is written as 0.
        const size_t end = std::min(rows_.size(), b + static_cast<size_t>(slot.rowSpan));
        spanned.rowSpan -= static_cast<int32_t>(std::count(joined.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                                                           joined.begin() + static_cast<std::ptrdiff_t>(end), true));
        if (spanned.rowSpan < 2) spanned.rowSpan = 0;
      }
      // A position without a cell still gets a writer cell, so the row keeps one per column.
      if (slot.cell) {
        cellExporter.Export(*slot.cell, spanned);
      } else {
        cellExporter.ExportEmpty();
      }
    }
  }
  target_->Finish();
  return true;
}
