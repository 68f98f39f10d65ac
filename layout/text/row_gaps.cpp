/*
 * Finds the white space two rows share and decides whether their columns line up, pairing gaps by
 * position when the counts agree and by overlap otherwise.
 */
#include "layout/text/row_gaps.h"

#include <algorithm>

bool IntersectGaps(const LayoutGapList& a, const LayoutGapList& b, LayoutGapList* out) {
  // Cleared before the inputs are read, so out must be neither a nor b.
  out->clear();
  if (a.size() == b.size()) {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
      const float lo = std::max(a[i].first, b[i].first);
      const float hi = std::min(a[i].second, b[i].second);
      if (!(hi > lo)) continue;
      // The gap runs into the next column of one of the rows.
      if (i + 1 < n && std::max(a[i].second, b[i].second) >= std::min(a[i + 1].first, b[i + 1].first)) continue;
      out->emplace_back(lo, hi);
    }
    // Two empty lists match. {0,10},{50,60} against {5,12},{55,70} records {5,10} and {55,60}, two
    // of two, and matches.
    return out->size() == n;
  }
  const LayoutGapList& longer = a.size() > b.size() ? a : b;
  const LayoutGapList& shorter = a.size() > b.size() ? b : a;
  if (shorter.empty()) return false;
  for (const LayoutGap& x : longer) {
    for (const LayoutGap& y : shorter) {
      const float lo = std::max(x.first, y.first);
      const float hi = std::min(x.second, y.second);
      if (hi > lo) out->emplace_back(lo, hi);
    }
  }
  return out->size() == longer.size();
}
