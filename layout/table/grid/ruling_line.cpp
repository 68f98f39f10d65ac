/*
 * Decides when two rulings are one line, what the joined ruling becomes, and how rulings are
 * ordered. Both public merges go through MergeRuling and differ only in the gap they allow along
 * the line. Merging and ordering use the same reach across: both half widths plus the spread
 * tolerance.
 */
#include "layout/table/grid/ruling_line.h"

#include <algorithm>
#include <cmath>

namespace {

// A band of thickness below this is the union of the two merged bands;
// a thicker one keeps the band of the thicker ruling.
constexpr float kUnitedBandLimit = 7.00001f;

bool MergeRuling(CRulingLine& a, const CRulingLine& b, float spread, float gap) {
  const float reach = a.halfWidth + b.halfWidth + spread;
  if (b.position > a.position + reach || a.position > b.position + reach) return false;
  if (b.start - gap > a.end || a.start - gap > b.end) return false;
  const float low = std::min(a.position - a.halfWidth, b.position - b.halfWidth);
  const float extent = std::max(a.position + a.halfWidth, b.position + b.halfWidth) - low;
  // Centres 10 and 12 with half widths 1 and 0.5 cover 9 to 12.5, so the result has half width
  // 1.75 at 10.75. The thicker case must refuse before it writes, as a failed merge leaves a
  // unchanged.
  if (extent < kUnitedBandLimit) {
    a.halfWidth = extent / 2;
    a.position = low + extent / 2;
  } else if (a.halfWidth > b.halfWidth) {
    if (std::fabs(a.position - b.position) > a.halfWidth) return false;
  } else {
    if (std::fabs(a.position - b.position) > b.halfWidth) return false;
    a.halfWidth = b.halfWidth;
    a.position = b.position;
  }
  a.start = std::min(a.start, b.start);
  a.end = std::max(a.end, b.end);
  if (a.id < 0) a.id = b.id;
  return true;
}

}  // namespace

bool CRulingLine::IsFinite() const {
  return std::isfinite(halfWidth) && std::isfinite(start) && std::isfinite(end) && std::isfinite(position);
}

bool MergeHorizontalRuling(CRulingLine& into, const CRulingLine& other, const CGridTolerances& tolerances) {
  return MergeRuling(into, other, tolerances.spreadTolerance, tolerances.horizontalGap);
}

bool MergeVerticalRuling(CRulingLine& into, const CRulingLine& other, const CGridTolerances& tolerances) {
  return MergeRuling(into, other, tolerances.spreadTolerance, tolerances.verticalGap);
}

bool RulingOrderLess(const CRulingLine& a, const CRulingLine& b, const CGridTolerances& tolerances) {
  const float reach = a.halfWidth + b.halfWidth + tolerances.spreadTolerance;
  // With a spread of 1, hairlines at 0, 0.8 and 1.6 starting at 30, 20 and 10 form a cycle.
  const bool near = a.position <= b.position + reach && b.position <= a.position + reach;
  return near ? a.start < b.start : a.position < b.position;
}
