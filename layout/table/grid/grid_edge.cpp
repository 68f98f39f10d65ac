/*
 * Scans the ruled spans as inclusive pairs, so an edge without spans is unruled everywhere.
 */
#include "layout/table/grid/grid_edge.h"

#include <cstddef>

bool CGridEdge::IsRuledAt(int32_t index) const {
  for (size_t i = 0; i + 1 < ruledSpans.size(); i += 2) {
    if (ruledSpans[i] > index) return false;
    if (index <= ruledSpans[i + 1]) return true;
  }
  return false;
}
