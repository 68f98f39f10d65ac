#pragma once

// CGridEdge: one row or column edge of a page grid: its position, the
// ruling lines that form it and the cell ranges along it where a line is
// actually drawn.

#include <cstdint>
#include <vector>

struct CGridEdge {
  // y of a row edge, x of a column edge: the position of its first line.
  float position = 0.0f;
  // Index of the edge's first line in the grid's line list of its
  // direction (its lines follow consecutively); an edge added at an open
  // side holds the count of that list.
  int32_t firstLine = 0;
  // How many lines form the edge (0 for an added edge).
  int32_t lineCount = 0;
  // Pairs [first, last] of cell indices along the edge, inclusive, one
  // per placed line in line order: where the edge is drawn.
  std::vector<int32_t> ruledSpans;

  // True when a span holds `index`; the spans are scanned in order and
  // the scan stops at the first span starting beyond it.
  bool IsRuledAt(int32_t index) const;
};
