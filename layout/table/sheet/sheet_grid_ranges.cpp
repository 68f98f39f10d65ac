/*
 * Keeps the grid's merged ranges free of overlaps by testing each new range against the stored
 * ones, while table ranges are appended untested.
 */
#include "layout/table/sheet/sheet_grid_ranges.h"

#include <algorithm>

bool RangesOverlap(const CSheetGridMerge& a, const CSheetGridMerge& b) {
  // Both ends count: rows 1 to 3 and rows 3 to 5 share row 3 and overlap if their columns do too.
  return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
         b.firstColumn <= a.lastColumn;
}

bool IsMergeRangeFree(const CSheetGrid& grid, uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow,
                      uint64_t lastColumn) {
  const CSheetGridMerge range{firstRow, firstColumn, lastRow, lastColumn};
  return std::none_of(grid.mergeRanges.begin(), grid.mergeRanges.end(),
                      [&](const CSheetGridMerge& stored) { return RangesOverlap(stored, range); });
}

void AddMergeRangeIfFree(CSheetGrid& grid, uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow,
                         uint64_t lastColumn) {
  if (!IsMergeRangeFree(grid, firstRow + 1, firstColumn + 1, lastRow + 1, lastColumn + 1)) return;
  grid.mergeRanges.push_back({firstRow + 1, firstColumn + 1, lastRow + 1, lastColumn + 1});
}

void AppendSecondRange(CSheetGrid& grid, uint64_t start2, uint64_t start1, uint64_t end2, uint64_t end1) {
  // Passing (0, 1, 4, 3) as first row, first column, last row, last column stores {2, 1, 4, 5},
  // column first.
  grid.tableRanges.push_back({start1 + 1, start2 + 1, end1 + 1, end2 + 1});
}
