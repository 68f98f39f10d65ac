#pragma once

// CTextTablePlan: a table read from the text, in device space (points,
// origin top left, y down): its column and row edges, its cells with
// their spans, fills and borders, and the text each cell takes over.
// MakeTextTable turns a plan into a page grid and a table grid of the
// laid-out page.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/model/text_column.h"
#include "layout/table/grid/grid_border.h"

class CLayoutPage;
class CTextFrame;

struct CTextTableCellPlan {
  // Top row and left column (rows counted from the top), and spans.
  int32_t row = 0;
  int32_t column = 0;
  int32_t rowSpan = 1;
  int32_t columnSpan = 1;
  // ARGB; opaque white for none.
  uint32_t fill = 0xFFFFFFFF;
  // The border of all four sides; not drawn by default.
  CGridBorder border;
  // The slot holding text the cell takes over, and the frame it belongs
  // to (the model of the cell's frame); null when the text stays where it
  // is (the grouping stage distributes it). A made table empties the slot.
  std::unique_ptr<CTextColumn>* content = nullptr;
  const CTextFrame* source = nullptr;
};

struct CTextTablePlan {
  // Ascending device x of the column edges, ascending device y (top
  // first) of the row edges.
  std::vector<float> columnEdges;
  std::vector<float> rowEdges;
  std::vector<CTextTableCellPlan> cells;
};

// Whether the plan has 2 edges or more in each direction, at most
// stream_limits::kMaxEdges, each above the one before.
bool IsTextTablePlanValid(const CTextTablePlan& plan);

// Adds the planned table to the page: a styled page grid in page space
// (owned by the page's textGrids) with one grid cell per planned cell and
// empty cells at the positions no planned cell covers, and its table grid
// appended to the page's tables; planned content moves into the cells'
// frames.
// False, with the page unchanged, for a plan without 2 edges in each
// direction, with more than stream_limits::kMaxEdges, with edges out of
// order, or with cells outside the grid or overlapping.
bool MakeTextTable(CLayoutPage& page, CTextTablePlan& plan);
