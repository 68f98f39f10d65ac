/*
 * Turns row and column numbers into cell names and points into column widths.
 */
#include "writers/xlsx/cell_reference.h"

#include <algorithm>

std::string FormatCellReference(int64_t row, int64_t column) {
  if (row < 1 || column < 1) return {};
  std::string letters;
  uint64_t c = static_cast<uint64_t>(column);
  while (c >= 1) {
    // Letters come out last first: column 28 gives d = 27, 'B', then c = 1 gives 'A', reversed to
    // "AB".
    const uint64_t d = c - 1;
    letters.push_back(static_cast<char>('A' + d % 26));
    c = d / 26;
  }
  std::reverse(letters.begin(), letters.end());
  return letters + std::to_string(row);
}

double ColumnWidthFromPoints(double points) { return points / 5.0; }
