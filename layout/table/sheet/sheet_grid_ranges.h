#pragma once

// The two range lists of a sheet grid as the sheet exporter reads them:
// the merged ranges, which it hands to the sheet writer as merges in list
// order, and the table ranges. Callers pass rows and columns counted from
// 0; the lists store them counted from 1, both ends inclusive.

#include <cstdint>

#include "layout/table/sheet/sheet_grid.h"

// True when the row spans and the column spans both intersect (closed at
// both ends, so ranges sharing a row or column overlap).
bool RangesOverlap(const CSheetGridMerge& a, const CSheetGridMerge& b);

// True when no merged range of the grid overlaps the one-based range
// given; true for an empty list.
bool IsMergeRangeFree(const CSheetGrid& grid, uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow,
                      uint64_t lastColumn);

// Appends the zero-based range, made one-based, to the merged ranges
// unless it overlaps a range already there (then nothing changes, even
// for a larger range).
void AddMergeRangeIfFree(CSheetGrid& grid, uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow,
                         uint64_t lastColumn);

// Appends {start1, start2, end1, end2}, each made one-based, to the table
// ranges without an overlap test. The arguments name the second
// coordinate before the first: passing (first row, first column, last
// row, last column) stores the table range {first column, first row, last
// column, last row}.
void AppendSecondRange(CSheetGrid& grid, uint64_t start2, uint64_t start1, uint64_t end2, uint64_t end1);
