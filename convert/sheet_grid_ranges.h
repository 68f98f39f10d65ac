#pragma once

// Cell ranges of a sheet grid: the merge list, whose ranges the spreadsheet
// exporter hands to the sheet writer as merges in list order, and the second
// range list. Callers pass rows and columns counted from 0; the lists store
// them counted from 1, both ends inclusive.

#include <cstdint>
#include <vector>

// One stored range: first row, first column, last row, last column.
struct SheetCellRange {
  uint64_t firstRow = 0;
  uint64_t firstColumn = 0;
  uint64_t lastRow = 0;
  uint64_t lastColumn = 0;

  friend bool operator==(const SheetCellRange&, const SheetCellRange&) = default;
};

// The two range lists of a sheet grid.
struct SheetGridRanges {
  std::vector<SheetCellRange> mergeRanges;
  std::vector<SheetCellRange> secondRanges;
};

// True when the row spans and the column spans both intersect (closed at
// both ends, so ranges sharing a row or column overlap).
bool RangesOverlap(const SheetCellRange& a, const SheetCellRange& b);

// True when no range of the merge list overlaps the one-based range given;
// true for an empty list.
bool IsMergeRangeFree(const SheetGridRanges& grid, uint64_t firstRow, uint64_t firstColumn,
                      uint64_t lastRow, uint64_t lastColumn);

// Appends the zero-based range, made one-based, to the merge list unless it
// overlaps a range already there (then nothing changes).
void AddMergeRangeIfFree(SheetGridRanges& grid, uint64_t firstRow, uint64_t firstColumn,
                         uint64_t lastRow, uint64_t lastColumn);

// Appends {start1, start2, end1, end2}, each made one-based, to the second
// range list without an overlap test. The arguments name the second
// coordinate before the first.
void AppendSecondRange(SheetGridRanges& grid, uint64_t start2, uint64_t start1, uint64_t end2,
                       uint64_t end1);
