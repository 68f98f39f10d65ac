/*
 * Turns a grid's ruling lines into edges and then into cells, in steps that hand their results on
 * through the grid itself. CheckGridFrame accepts or refuses the outline and records open sides;
 * BuildGridEdges reads those to make row and column edges with the spans each one rules;
 * BuildPlainCells grows cells until they meet a ruled span. The calls must run in that order, and
 * both line lists must be sorted by ascending position, as the first and last lines are taken as
 * the outer ones.
 */
#include "layout/table/grid/grid_construction.h"

#include <algorithm>
#include <cmath>

#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/page_grid.h"

namespace {

bool Meet(float a, float b, float t) { return std::fabs(a - b) <= t; }

// Groups lines whose positions lie within their half widths plus the
// spread tolerance into edges.
std::vector<CGridEdge> GroupEdges(const std::vector<const CRulingLine*>& lines, float spread) {
  // Each line is compared with the one before it, not with the edge's first, so a chain can
  // spread. With half widths of 0.5 and a spread of 1 the limit is 2, and lines at 10, 11.5 and 13
  // form one edge, which keeps position 10.
  std::vector<CGridEdge> edges;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      const CRulingLine& a = *lines[i - 1];
      const CRulingLine& b = *lines[i];
      if (std::fabs(b.position - a.position) <= a.halfWidth + b.halfWidth + spread) {
        ++edges.back().lineCount;
        continue;
      }
    }
    CGridEdge edge;
    edge.position = lines[i]->position;
    edge.firstLine = static_cast<int32_t>(i);
    edge.lineCount = 1;
    edges.push_back(std::move(edge));
  }
  return edges;
}

}  // namespace

bool CheckGridFrame(CPageGrid& grid, bool closedOnly) {
  if (grid.groupId < 0 || grid.horizontalLines.size() < 2 || grid.verticalLines.size() < 2) return false;
  const float t = grid.tolerances.edgeTolerance;
  const CRulingLine& h0 = *grid.horizontalLines.front();
  const CRulingLine& hn = *grid.horizontalLines.back();
  const CRulingLine& v0 = *grid.verticalLines.front();
  const CRulingLine& vn = *grid.verticalLines.back();
  // A closed frame needs all four corners to meet, each tested from both of its lines: the
  // horizontal must end at the vertical, and the vertical at the horizontal.
  if (Meet(h0.start, v0.position, t) && Meet(v0.start, h0.position, t) && Meet(vn.position, h0.end, t) &&
      Meet(vn.start, h0.position, t) && Meet(hn.start, v0.position, t) && Meet(v0.end, hn.position, t) &&
      Meet(hn.end, vn.position, t) && Meet(vn.end, hn.position, t)) {
    grid.frameFlags |= kFrameClosed;
    return true;
  }
  if (closedOnly) return false;
  const float minStart = std::min(h0.start, hn.start);
  const float maxEnd = std::max(h0.end, hn.end);
  // A side is open when an outer horizontal line runs past the outermost vertical one. With t = 2,
  // the first vertical at 100 and a horizontal starting at 40, the left side is open with its
  // limit at 40; a start at 99 leaves it as it is.
  if (v0.position - t > minStart) {
    grid.openSides |= kOpenLeft;
    grid.openLimits[0] = minStart;
  }
  if (maxEnd > vn.position + t) {
    grid.openSides |= kOpenRight;
    grid.openLimits[1] = maxEnd;
  }
  // Only left and right can be open, so a vertical line that sticks out below or above the outer
  // horizontals refuses the grid.
  for (const CRulingLine* v : grid.verticalLines) {
    if (v->start < h0.position - t || v->end > hn.position + t) return false;
  }
  for (const CRulingLine* h : grid.horizontalLines) {
    if (h->end > maxEnd + t || h->start < minStart - t) return false;
  }
  return true;
}

bool BuildGridEdges(CPageGrid& grid) {
  const float t = grid.tolerances.edgeTolerance;
  const float spread = grid.tolerances.spreadTolerance;
  grid.rowEdges = GroupEdges(grid.horizontalLines, spread);
  grid.columnEdges = GroupEdges(grid.verticalLines, spread);
  const int32_t verticalCount = static_cast<int32_t>(grid.verticalLines.size());
  // The open sides must become edges before any spans are worked out, since an edge added on the
  // left shifts the index of every column by one.
  if (grid.openSides & kOpenLeft) {
    CGridEdge edge;
    edge.position = grid.openLimits[0];
    edge.firstLine = verticalCount;
    grid.columnEdges.insert(grid.columnEdges.begin(), std::move(edge));
  }
  if (grid.openSides & kOpenRight) {
    CGridEdge edge;
    edge.position = grid.openLimits[1];
    edge.firstLine = verticalCount;
    grid.columnEdges.push_back(std::move(edge));
  }
  // Two lines may have been grouped into one edge, so this can fail even for a grid that passed
  // CheckGridFrame.
  if (grid.rowEdges.size() < 2 || grid.columnEdges.size() < 2) return false;

  // Vertical lines rule the rows whose middles they pass.
  const auto& rows = grid.rowEdges;
  const int32_t rowCount = static_cast<int32_t>(rows.size()) - 1;
  auto rowMiddle = [&](int32_t k) {
    return (rows[static_cast<size_t>(k)].position + rows[static_cast<size_t>(k) + 1].position) / 2;
  };
  for (CGridEdge& edge : grid.columnEdges) {
    if (edge.lineCount == 0) continue;
    // The search starts after the last row already ruled, so the spans of one edge ascend and do
    // not overlap.
    int32_t previousLast = -1;
    for (int32_t i = edge.firstLine; i < edge.firstLine + edge.lineCount; ++i) {
      const CRulingLine& line = *grid.verticalLines[static_cast<size_t>(i)];
      int32_t first = -1;
      for (int32_t k = previousLast + 1; k < rowCount; ++k) {
        // With row edges at 0, 10 and 30 the middles are 5 and 20: a line from 4 to 22 rules both
        // rows, one from 6 to 22 only the upper. A line that passes no free middle is listed as
        // dropped by its index in verticalLines.
        if (rowMiddle(k) >= line.start) {
          first = k;
          break;
        }
      }
      int32_t last = -1;
      if (first >= 0) {
        for (int32_t k = rowCount; k >= first + 1; --k) {
          if (rowMiddle(k - 1) <= line.end) {
            last = k - 1;
            break;
          }
        }
      }
      if (first < 0 || last < 0) {
        grid.droppedVertical.push_back(i);
        continue;
      }
      // Spans are kept as a flat list of pairs with both ends included: 0, 1, 3, 3 means rows 0 to
      // 1 and row 3.
      edge.ruledSpans.push_back(first);
      edge.ruledSpans.push_back(last);
      previousLast = last;
    }
  }
  // Horizontal lines rule the columns whose edges they reach within t.
  const auto& columns = grid.columnEdges;
  const int32_t columnCount = static_cast<int32_t>(columns.size()) - 1;
  for (CGridEdge& edge : grid.rowEdges) {
    int32_t previousLast = -1;
    for (int32_t i = edge.firstLine; i < edge.firstLine + edge.lineCount; ++i) {
      const CRulingLine& line = *grid.horizontalLines[static_cast<size_t>(i)];
      int32_t first = -1;
      for (int32_t k = previousLast + 1; k < columnCount; ++k) {
        // Here a column must be covered from edge to edge, not just at its middle. With edges at
        // 0, 50 and 100 and t = 2, a line from 1 to 99 rules both columns, but one from 10 to 100
        // only the second.
        if (line.start <= columns[static_cast<size_t>(k)].position + t) {
          first = k;
          break;
        }
      }
      int32_t last = -1;
      if (first >= 0) {
        for (int32_t k = columnCount; k >= first + 1; --k) {
          if (columns[static_cast<size_t>(k)].position - t <= line.end) {
            last = k - 1;
            break;
          }
        }
      }
      if (first < 0 || last < 0) {
        grid.droppedHorizontal.push_back(i);
        continue;
      }
      edge.ruledSpans.push_back(first);
      edge.ruledSpans.push_back(last);
      previousLast = last;
    }
  }
  return true;
}

// Only sides on the grid's own border count as missing, each read at the lowest row or leftmost
// column of the cell. With a limit of 1, a corner cell lacking its bottom line passes, and one
// lacking both bottom and left does not.
bool IsCellFrameAcceptable(const CPageGrid& grid, const CGridCell& cell, int limit) {
  if (grid.frameFlags & kFrameClosed) return true;
  const int32_t rows = grid.RowCount();
  const int32_t columns = grid.ColumnCount();
  int missing = 0;
  if (cell.row == 0 && !grid.rowEdges.front().IsRuledAt(cell.column)) ++missing;
  auto count = [&](bool sideMissing) {
    if (!sideMissing) return true;
    if (missing >= limit) return false;
    ++missing;
    return true;
  };
  if (cell.column == 0 && !count((grid.openSides & kOpenLeft) || !grid.columnEdges.front().IsRuledAt(cell.row))) {
    return false;
  }
  if (cell.row + cell.rowSpan == rows && !count(!grid.rowEdges.back().IsRuledAt(cell.column))) return false;
  if (cell.column + cell.columnSpan < columns) return true;
  if (!(grid.openSides & kOpenRight) && grid.columnEdges.back().IsRuledAt(cell.row)) return true;
  return missing < limit;
}

bool BuildPlainCells(CPageGrid& grid) {
  if (grid.rowEdges.size() < 2 || grid.columnEdges.size() < 2) return false;
  const int32_t rows = grid.RowCount();
  const int32_t columns = grid.ColumnCount();
  // The product is taken in 64 bits so that large counts cannot overflow before they are compared.
  if (static_cast<uint64_t>(rows) * static_cast<uint64_t>(columns) > grid_limits::kMaxGridPositions) return false;
  grid.cells.clear();
  // In the map -1 marks a position not reached yet, -2 one whose cell was refused, and other
  // values are indexes into cells.
  grid.cellMap.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), -1);
  // Going from the top row down and from left to right, a position not reached yet is the top left
  // corner of a new cell.
  for (int32_t r = rows - 1; r >= 0; --r) {
    for (int32_t c = 0; c < columns; ++c) {
      if (grid.cellMap[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] != -1) continue;
      int32_t rowSpan = r + 1;
      for (int32_t k = r; k >= 1; --k) {
        // Edge k is the lower side of row k. From row 4 with edge 3 the first ruled one, the cell
        // covers 2 rows and its lowest is row 3; with none ruled it reaches down to row 0.
        if (grid.rowEdges[static_cast<size_t>(k)].IsRuledAt(c)) {
          rowSpan = r - k + 1;
          break;
        }
      }
      int32_t columnSpan = columns - c;
      for (int32_t k = c + 1; k < columns; ++k) {
        if (grid.columnEdges[static_cast<size_t>(k)].IsRuledAt(r)) {
          columnSpan = k - c;
          break;
        }
      }
      // The cell keeps the grid's address, so the grid must stay in place while its cells are
      // used.
      CGridCell cell(0, r - rowSpan + 1, rowSpan, c, columnSpan, &grid);
      int32_t index = -2;
      if (IsCellFrameAcceptable(grid, cell, 1)) {
        index = static_cast<int32_t>(grid.cells.size());
        grid.cells.push_back(std::move(cell));
      }
      for (int32_t rr = r - rowSpan + 1; rr <= r; ++rr) {
        for (int32_t cc = c; cc < c + columnSpan; ++cc) {
          grid.cellMap[static_cast<size_t>(rr) * static_cast<size_t>(columns) + static_cast<size_t>(cc)] = index;
        }
      }
    }
  }
  return true;
}
