#pragma once

// CTableGrid: a page grid as the writers see it: in the reading
// orientation of the displayed page (the page rotation turns grid rows
// into table columns), with one table cell per grid cell and the border
// of every cell side. Rows count from the bottom of the displayed page,
// columns from its left. The page grid belongs to the analyser, which
// the laid-out page keeps as long as its table grids.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/table/grid/grid_border.h"
#include "layout/table/grid/table_cell.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPageGrid;

// One table position: the grid position it shows and the grid's cell
// index there (-2 in a rejected area).
struct CTablePosition {
  int32_t gridRow = 0;
  int32_t gridColumn = 0;
  int32_t cellIndex = -2;
};

class CTableGrid {
 public:
  // A table grid over `grid` on a page rotated by `rotation` degrees.
  CTableGrid(CPageGrid* grid, int32_t rotation);
  virtual ~CTableGrid();
  CTableGrid(const CTableGrid&) = delete;
  CTableGrid& operator=(const CTableGrid&) = delete;

  // The rectangle of the grid position shown at table position (row,
  // column), not of its merged cell; empty for a position outside the
  // table or the grid.
  virtual CPdfiumRect GetGridRect(int32_t row, int32_t column) const;

  // True when the grid has at least 2 row and 2 column edges and a cell.
  bool HasCells() const;
  // The table cell of grid cell `index`; null out of range (a slot may be
  // null itself).
  CTableCell* GetCell(int32_t index) const;
  // The same, telling an index out of range (false) from a null slot.
  bool TryGetCell(int32_t index, CTableCell** cell) const;
  // The table cell at table position (row, column); null out of range or
  // in a rejected area.
  CTableCell* GetCellAt(int32_t row, int32_t column) const;
  // The border of `side` (GridBorderSide, as seen on the displayed page)
  // of table position (row, column); the default record outside the
  // table or for other sides.
  CGridBorder GetCellBorder(int32_t row, int32_t column, int32_t side) const;

  // A rotation in degrees taken to 0..359.
  static uint32_t NormalizeRotation(int32_t degrees);
  // The grid side that table side `side` is on a page rotated by
  // `rotation` (0..359) degrees; other sides pass unchanged.
  static int32_t GridSideOf(uint32_t rotation, int32_t side);

  // The source grid (not owned).
  CPageGrid* grid;
  int32_t rows = 0;
  int32_t columns = 0;
  uint32_t rotation = 0;
  // 1 when table rows run along grid rows (rotation 0 or 180).
  uint8_t axesKept = 1;
  // rows x columns entries, row-major.
  std::vector<CTablePosition> positionMap;
  // One slot per grid cell, by the grid's cell index.
  std::vector<std::unique_ptr<CTableCell>> cells;

 private:
  void BuildCellMap();
  const CTablePosition* PositionAt(int32_t row, int32_t column) const;
};
