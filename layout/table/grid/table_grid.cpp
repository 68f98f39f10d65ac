/*
 * Presents a page grid in the orientation of the displayed page. The constructor walks the table
 * positions once, noting for each the grid position and cell index behind it and making the table
 * cells; later lookups go through that map. The grid must be fully built beforehand, since its
 * cells are pointed to and later changes to its map are not picked up.
 */
#include "layout/table/grid/table_grid.h"

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/styled_page_grid.h"

CTableGrid::CTableGrid(CPageGrid* source, int32_t degrees)
    : grid(source), rotation(NormalizeRotation(degrees)), axesKept(rotation == 0 || rotation == 180) {
  // Without cells, rows and columns stay 0, so PositionAt answers null for every position.
  if (HasCells()) BuildCellMap();
}

CTableGrid::~CTableGrid() = default;

// The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270,
// and 450 becomes 90.
uint32_t CTableGrid::NormalizeRotation(int32_t degrees) { return static_cast<uint32_t>((degrees % 360 + 360) % 360); }

int32_t CTableGrid::GridSideOf(uint32_t turn, int32_t side) {
  if (side < 0 || side > 3) return side;
  // The page turns clockwise as displayed: a quarter turn shows the grid's
  // bottom on the left, a three-quarter turn its top.
  switch (turn) {
    case 90:
      // Relies on the side values 0 to 3 following each other around the cell, so a turn is an
      // addition modulo 4: side 3 at 90 degrees becomes side 0.
      return (side + 1) % 4;
    case 180:
      return (side + 2) % 4;
    case 270:
      return (side + 3) % 4;
    default:
      return side;
  }
}

bool CTableGrid::HasCells() const {
  return grid && grid->rowEdges.size() >= 2 && grid->columnEdges.size() >= 2 && !grid->cells.empty();
}

void CTableGrid::BuildCellMap() {
  const int32_t gridRows = grid->RowCount();
  const int32_t gridColumns = grid->ColumnCount();
  // A cell map that does not match the edges is not read.
  if (grid->cellMap.size() != static_cast<size_t>(gridRows) * static_cast<size_t>(gridColumns)) return;
  positionMap.resize(grid->cellMap.size());
  cells.resize(grid->cells.size());
  rows = axesKept ? gridRows : gridColumns;
  columns = axesKept ? gridColumns : gridRows;
  for (int32_t t = 0; t < rows; ++t) {
    for (int32_t j = 0; j < columns; ++j) {
      int32_t gr = t, gc = j;
      // Finds the grid position shown at table position (t, j). A grid of 2 rows and 3 columns
      // turned by 90 gives 3 table rows and 2 columns, and table position (0, 1) shows grid row 1,
      // column 2: the grid's last column lies at the bottom.
      switch (rotation) {
        case 90:
          gr = j;
          gc = gridColumns - 1 - t;
          break;
        case 180:
          gr = gridRows - 1 - t;
          gc = gridColumns - 1 - j;
          break;
        case 270:
          gr = gridRows - 1 - j;
          gc = t;
          break;
        default:
          break;
      }
      const int32_t k = grid->CellIndexAt(gr, gc);
      positionMap[static_cast<size_t>(t) * static_cast<size_t>(columns) + static_cast<size_t>(j)] = {gr, gc, k};
      // A merged cell is met at several positions, but only the first makes its table cell. As the
      // scan goes up row by row, that is the lowest row and its lowest column.
      if (k < 0 || static_cast<size_t>(k) >= cells.size() || cells[static_cast<size_t>(k)]) continue;
      CGridCell& cell = grid->cells[static_cast<size_t>(k)];
      // The spans swap with the axes: a cell of 2 grid rows and 1 column spans 1 table row and 2
      // columns at 90 degrees. The pointer leads into the grid's own vector, which must not grow
      // afterwards.
      cells[static_cast<size_t>(k)] = std::make_unique<CTableCell>(
          &cell, t, j, axesKept ? cell.rowSpan : cell.columnSpan, axesKept ? cell.columnSpan : cell.rowSpan, this);
    }
  }
}

const CTablePosition* CTableGrid::PositionAt(int32_t row, int32_t column) const {
  if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
  return index < positionMap.size() ? &positionMap[index] : nullptr;
}

CPdfiumRect CTableGrid::GetGridRect(int32_t row, int32_t column) const {
  const CTablePosition* position = PositionAt(row, column);
  if (!position || !grid) return {};
  const auto& rowEdges = grid->rowEdges;
  const auto& columnEdges = grid->columnEdges;
  const size_t gr = static_cast<size_t>(position->gridRow);
  const size_t gc = static_cast<size_t>(position->gridColumn);
  if (gr + 1 >= rowEdges.size() || gc + 1 >= columnEdges.size()) return {};
  // The edges are taken as the grid has them, so the rectangle is in grid space and not turned
  // with the page.
  return CPdfiumRect::FromLRBT(columnEdges[gc].position, columnEdges[gc + 1].position, rowEdges[gr].position,
                               rowEdges[gr + 1].position);
}

CTableCell* CTableGrid::GetCell(int32_t index) const {
  return index < 0 || static_cast<size_t>(index) >= cells.size() ? nullptr : cells[static_cast<size_t>(index)].get();
}

bool CTableGrid::TryGetCell(int32_t index, CTableCell** cell) const {
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return false;
  // On success the slot may still hold null, for a grid cell that no position refers to; on
  // failure `cell` is left untouched.
  if (cell) *cell = cells[static_cast<size_t>(index)].get();
  return true;
}

CTableCell* CTableGrid::GetCellAt(int32_t row, int32_t column) const {
  const CTablePosition* position = PositionAt(row, column);
  return position && position->cellIndex >= 0 ? GetCell(position->cellIndex) : nullptr;
}

CGridBorder CTableGrid::GetCellBorder(int32_t row, int32_t column, int32_t side) const {
  const CTablePosition* position = PositionAt(row, column);
  // Only a styled grid has border records; with a plain page grid the cast gives null and each
  // side gets the default.
  const auto* styled = dynamic_cast<const CStyledPageGrid*>(grid);
  if (!position || !styled) return {};
  // Both the position and the side are translated, as the grid stores its borders unrotated.
  return styled->GetBorder(position->gridRow, position->gridColumn, GridSideOf(rotation, side));
}
