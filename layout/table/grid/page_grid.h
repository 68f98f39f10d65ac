#pragma once

// CPageGrid: one table frame found on a page: a connected group of
// horizontal and vertical rulings reduced to sorted row and column edges
// and the cells they enclose, merged cells as spans. Row i lies between
// row edges i and i + 1 (edge 0 lowest in a y-up analysis space), column
// j between column edges j and j + 1. The grid points into its analyser's
// rulings and lives as long as the analyser.

#include <cstdint>
#include <functional>
#include <vector>

#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/grid_edge.h"
#include "layout/table/grid/grid_tolerances.h"
#include "layout/table/grid/ruling_line.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPageGrid {
 public:
  // An empty grid of line group `group` built with `tolerances`.
  CPageGrid(int32_t group, const CGridTolerances& tolerances);
  virtual ~CPageGrid();
  CPageGrid(const CPageGrid&) = delete;
  CPageGrid& operator=(const CPageGrid&) = delete;

  // Builds the cells from the edges; false without at least 2 row and 2
  // column edges, or for a grid larger than grid_limits::kMaxGridPositions.
  virtual bool BuildCells();
  // Styles the cell sides; the plain grid has none and answers true.
  virtual bool BuildBorders();

  // Rows and columns (edges minus one; 0 without edges).
  int32_t RowCount() const;
  int32_t ColumnCount() const;
  // The outer rectangle, first to last column and row edge; empty with
  // fewer than 2 edges in a direction.
  CPdfiumRect GetOuterRect() const;
  // The cellMap entry at (row, column): a cell index or -2; -1 out of
  // range.
  int32_t CellIndexAt(int32_t row, int32_t column) const;

  // The tolerance set of the run that built the grid.
  CGridTolerances tolerances;

  std::vector<CGridEdge> rowEdges;
  std::vector<CGridEdge> columnEdges;
  // The line group the grid was built from; negative marks an invalid
  // grid.
  int32_t groupId = -1;
  // Form-field recognition's classification of the grid (0 at creation).
  int32_t formKind = 0;
  // The group's rulings, ascending by position (they belong to the
  // analyser).
  std::vector<const CRulingLine*> horizontalLines;
  std::vector<const CRulingLine*> verticalLines;
  // Indices into the line lists of lines that cover no cell.
  std::vector<int32_t> droppedHorizontal;
  std::vector<int32_t> droppedVertical;
  std::vector<CGridCell> cells;
  // One entry per position, row-major (width = columns): the index of the
  // cell covering it, or -2 where cell building rejected the area.
  std::vector<int32_t> cellMap;
  // GridOpenSides, and the position of the edge added on each open side
  // (left, right).
  uint32_t openSides = 0;
  float openLimits[2] = {0.0f, 0.0f};
  // GridFrameFlags.
  uint32_t frameFlags = 0;
  // Written and read by form-field recognition only.
  uint32_t formCounters[9] = {};
  uint32_t formFlags = 0;
  int32_t headerRows[2] = {-1, -2};
  int32_t headerColumns[2] = {-1, -2};
  // Composes the label of a cell marked kCellComposedText from the header
  // cells; installed by form-field recognition, empty otherwise.
  std::function<CPdfiumWideString(const CPageGrid&, const CGridCell&)> composeHeaderText;
};

// The index of the cell holding (x, y), or -1 outside the grid; a point on
// an interior edge belongs to the row above and the column to the right
// (the bottom and left outer edges are inside, the top and right ones
// outside). A point in a rejected area gives -2.
int32_t FindGridCellAt(const CPageGrid& grid, const CPdfiumPoint& point);
// The same by halving searches, where a point on an interior edge belongs
// to the row below and the column to the left (the top and right outer
// edges are inside, the bottom and left ones outside).
int32_t SearchGridCellAt(const CPageGrid& grid, const CPdfiumPoint& point);
// True with fewer than 3 edges in that direction, or when every two
// successive row heights (column widths) differ by at most 3.0.
bool HasUniformRowHeights(const CPageGrid& grid);
bool HasUniformColumnWidths(const CPageGrid& grid);
