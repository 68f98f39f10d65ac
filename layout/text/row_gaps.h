#pragma once

// The column structure of rows: each row of a frame is described by its
// gaps, the horizontal intervals of white space between the page box's
// edges and the row's columns. Consecutive rows whose gaps coincide form
// one group with a common column structure.

#include <list>
#include <utility>
#include <vector>

#include "layout/text/layout_node.h"

// One interval of x {low, high}.
using LayoutGap = std::pair<float, float>;
// Gaps from left to right.
using LayoutGapList = std::vector<LayoutGap>;

// One row and its gaps; the row is empty for a separator.
struct CRowGaps {
  CLayoutNodeRef row;
  LayoutGapList gaps;
};

// Consecutive rows with a common column structure, and the gaps all of
// them share.
struct CRowGroup {
  std::list<CRowGaps> rows;
  LayoutGapList gaps;
};

using CRowGroupList = std::list<CRowGroup>;

// Clears `out` and fills it with the intersections of two gap lists;
// true when they match. Lists of one length: gap i of each overlaps
// (max low < min high) and, unless i is last, the larger high stays below
// both lists' next low: the intersection is recorded; a match needs every
// position. Lists of different lengths: every gap of the longer list is
// intersected with every overlapping gap of the shorter, in order; a
// match needs as many gaps as the longer list (never with an empty
// shorter list).
bool IntersectGaps(const LayoutGapList& a, const LayoutGapList& b, LayoutGapList* out);
