// Merged and table ranges of a sheet grid: one-based storage, the closed
// overlap test and list order.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "layout/table/sheet/sheet_grid_ranges.h"

namespace {

using Range = std::tuple<uint64_t, uint64_t, uint64_t, uint64_t>;

// Rows come first in these tuples, while Tables below puts columns first, so expected values are
// not interchangeable.
std::vector<Range> Merges(const CSheetGrid& grid) {
  std::vector<Range> out;
  for (const CSheetGridMerge& m : grid.mergeRanges) out.emplace_back(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
  return out;
}

std::vector<Range> Tables(const CSheetGrid& grid) {
  std::vector<Range> out;
  for (const CSheetGridTable& t : grid.tableRanges) out.emplace_back(t.firstColumn, t.firstRow, t.lastColumn, t.lastRow);
  return out;
}

// In the third case {1, 1, 2, 2} becomes {2, 2, 3, 3}, shares cell (2, 2) with the stored range
// and is dropped whole. It leaves nothing behind, so {3, 3, 4, 4} is then free although it touches
// the dropped range.
TEST(SheetGridRanges, MergeRangesAreStoredOneBasedUnlessTheyOverlap) {
  struct Step {
    uint64_t r0, c0, r1, c1;  // zero-based, as callers pass them
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Range> stored;
  };
  const Case cases[] = {
      {"first range", {{0, 0, 1, 1}}, {{1, 1, 2, 2}}},
      {"sharing one cell is an overlap", {{0, 0, 1, 1}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
      {"next to it is free", {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}, {{1, 1, 2, 2}, {3, 3, 4, 4}}},
      {"a larger overlapping range is still dropped", {{3, 3, 3, 4}, {0, 0, 9, 9}}, {{4, 4, 4, 5}}},
      {"rows overlap but columns do not", {{0, 0, 5, 1}, {2, 2, 3, 3}}, {{1, 1, 6, 2}, {3, 3, 4, 4}}},
      {"list order is insertion order", {{5, 5, 5, 6}, {0, 0, 0, 1}}, {{6, 6, 6, 7}, {1, 1, 1, 2}}},
  };
  for (const Case& c : cases) {
    CSheetGrid grid;
    for (const Step& s : c.steps) AddMergeRangeIfFree(grid, s.r0, s.c0, s.r1, s.c1);
    EXPECT_EQ(Merges(grid), c.stored) << c.what;
    EXPECT_TRUE(grid.tableRanges.empty()) << c.what;
  }
}

TEST(SheetGridRanges, FreeTestTakesOneBasedValues) {
  CSheetGrid grid;
  EXPECT_TRUE(IsMergeRangeFree(grid, 1, 1, 1, 1));
  AddMergeRangeIfFree(grid, 0, 0, 1, 1);  // stored {1, 1, 2, 2}
  struct Case {
    uint64_t r0, c0, r1, c1;
    bool free;
  };
  // Against the stored range, {2, 2, 3, 3} meets cell (2, 2), and {0, 0, 0, 9} ends in row 0,
  // before its first row. Had the test added one to its arguments, both answers would flip.
  for (const Case& c : {Case{2, 2, 3, 3, false}, Case{3, 3, 4, 4, true}, Case{1, 3, 1, 3, true},
                        Case{0, 0, 1, 1, false}, Case{0, 0, 0, 9, true}}) {
    EXPECT_EQ(IsMergeRangeFree(grid, c.r0, c.c0, c.r1, c.c1), c.free)
        << c.r0 << "," << c.c0 << "," << c.r1 << "," << c.c1;
  }
}

// Row 2, column 5, row 4 and column 7 go in, and each is stored plus one: first column 6, first
// row 3, last column 8, last row 5. The repeated call adds a second equal entry.
TEST(SheetGridRanges, TableRangesSwapTheArgumentOrderWithoutOverlapTest) {
  CSheetGrid grid;
  AppendSecondRange(grid, 2, 5, 4, 7);
  AppendSecondRange(grid, 2, 5, 4, 7);
  EXPECT_EQ(Tables(grid), (std::vector<Range>{{6, 3, 8, 5}, {6, 3, 8, 5}}));
  EXPECT_TRUE(grid.mergeRanges.empty());
}

}  // namespace
