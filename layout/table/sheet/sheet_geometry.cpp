/*
 * Derives a table's outer rectangle from the end edges of its page grid, taking the first row edge
 * as bottom and the last as top, which relies on edges sorted by position.
 */
#include "layout/table/sheet/sheet_geometry.h"

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"

CPdfiumRect TableOuterRect(const CTableGrid* table) {
  if (!table || !table->grid) return {};
  const CPageGrid& grid = *table->grid;
  if (grid.rowEdges.size() < 2 || grid.columnEdges.size() < 2) return {};
  return CPdfiumRect::FromLRBT(grid.columnEdges.front().position, grid.columnEdges.back().position,
                               grid.rowEdges.front().position, grid.rowEdges.back().position);
}
