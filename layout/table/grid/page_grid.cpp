/*
 * Answers size, uniformity and point queries on a grid whose row and column edges are in ascending
 * order. A point lookup first turns y and x into a row and a column by searching the edges, then
 * reads the cell map through CellIndexAt, so it finds nothing until cell building has filled that
 * map. The two lookups differ in which side of an edge takes a point lying exactly on it.
 */
#include "layout/table/grid/page_grid.h"

#include <cmath>

#include "layout/table/grid/grid_construction.h"
#include "layout/table/grid/grid_limits.h"

namespace {

// Successive gaps between edges differing by at most this are uniform.
constexpr float kUniformGapTolerance = 3.0f;

// Compares neighbouring gaps, not the extremes: gaps of 10, 12 and 14 pass although the first and
// last differ by 4.
bool IsUniform(const std::vector<CGridEdge>& edges) {
  for (size_t i = 2; i < edges.size(); ++i) {
    const float before = edges[i - 1].position - edges[i - 2].position;
    const float after = edges[i].position - edges[i - 1].position;
    if (std::fabs(after - before) > kUniformGapTolerance) return false;
  }
  return true;
}

// The row (column) index a lookup lands in, or -1.
int32_t IndexBelowFirstGreater(const std::vector<CGridEdge>& edges, float value) {
  const size_t n = edges.size();
  if (n < 1) return -1;
  size_t k = 0;
  while (k < n && !(edges[k].position > value)) ++k;
  // With edges 0, 10, 20, a value of 10 gives k = 2 and index 1, while 20 gives index 2, which is
  // past the last interval and becomes -1.
  const int64_t index = static_cast<int64_t>(k) - 1;
  return index >= 0 && index < static_cast<int64_t>(n) - 1 ? static_cast<int32_t>(index) : -1;
}

int32_t IndexOfLastBelow(const std::vector<CGridEdge>& edges, float value) {
  size_t lo = 0, hi = edges.size();  // first edge not strictly below value
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (edges[mid].position < value) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  const int64_t index = static_cast<int64_t>(lo) - 1;
  // With edges 0, 10, 20, a value of 10 gives index 0 and 20 gives index 1; 0 has no edge below it
  // and gives -1.
  return index >= 0 && index < static_cast<int64_t>(edges.size()) - 1 ? static_cast<int32_t>(index) : -1;
}

}  // namespace

CPageGrid::CPageGrid(int32_t group, const CGridTolerances& set) : tolerances(set), groupId(group) {}

CPageGrid::~CPageGrid() = default;

bool CPageGrid::BuildCells() { return BuildPlainCells(*this); }

// The analyser drops a grid whose border step fails, so a grid without styles has to answer true
// here.
bool CPageGrid::BuildBorders() { return true; }

int32_t CPageGrid::RowCount() const { return rowEdges.empty() ? 0 : static_cast<int32_t>(rowEdges.size()) - 1; }

int32_t CPageGrid::ColumnCount() const {
  return columnEdges.empty() ? 0 : static_cast<int32_t>(columnEdges.size()) - 1;
}

CPdfiumRect CPageGrid::GetOuterRect() const {
  if (rowEdges.size() < 2 || columnEdges.size() < 2) return {};
  return CPdfiumRect::FromLRBT(columnEdges.front().position, columnEdges.back().position, rowEdges.front().position,
                               rowEdges.back().position);
}

int32_t CPageGrid::CellIndexAt(int32_t row, int32_t column) const {
  const int32_t rows = RowCount();
  const int32_t columns = ColumnCount();
  if (row < 0 || column < 0 || row >= rows || column >= columns) return -1;
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
  // The map may still be empty while the edges exist, so the size test makes such a query -1.
  return index < cellMap.size() ? cellMap[index] : -1;
}

int32_t FindGridCellAt(const CPageGrid& grid, const CPdfiumPoint& point) {
  const int32_t row = IndexBelowFirstGreater(grid.rowEdges, point.y);
  const int32_t column = IndexBelowFirstGreater(grid.columnEdges, point.x);
  if (row < 0 || column < 0) return -1;
  return grid.CellIndexAt(row, column);
}

int32_t SearchGridCellAt(const CPageGrid& grid, const CPdfiumPoint& point) {
  const int32_t row = IndexOfLastBelow(grid.rowEdges, point.y);
  const int32_t column = IndexOfLastBelow(grid.columnEdges, point.x);
  if (row < 0 || column < 0) return -1;
  return grid.CellIndexAt(row, column);
}

bool HasUniformRowHeights(const CPageGrid& grid) { return IsUniform(grid.rowEdges); }

bool HasUniformColumnWidths(const CPageGrid& grid) { return IsUniform(grid.columnEdges); }
