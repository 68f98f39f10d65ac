/*
 * Sorts extents and path segments into horizontal, vertical and other by comparing their width and
 * height with a tolerance. Both routines let the longer side decide when neither exceeds it, and
 * give ties to vertical.
 */
#include "layout/table/grid/line_segment.h"

#include <cmath>
#include <utility>

ExtentClass ClassifyExtent(const CPdfiumPoint& a, const CPdfiumPoint& b, float tolerance) {
  const float dx = std::fabs(b.x - a.x);
  const float dy = std::fabs(b.y - a.y);
  if (dx > tolerance && dy > tolerance) return ExtentClass::kExtentBox;
  if (dx > tolerance) return ExtentClass::kExtentHorizontal;
  if (dy > tolerance) return ExtentClass::kExtentVertical;
  return dx > dy ? ExtentClass::kExtentHorizontal : ExtentClass::kExtentVertical;
}

CLineSegment::CLineSegment(const CPdfiumPoint& p1, const CPdfiumPoint& p2, uint32_t segmentId, float half,
                           const CGridTolerances& tolerances)
    : id(segmentId), halfWidth(half), kind(kSlanted), start(p1), end(p2) {
  const float dx = std::fabs(p2.x - p1.x);
  const float dy = std::fabs(p2.y - p1.y);
  const float t = tolerances.thinTolerance;
  const float m = tolerances.minLineLength;
  if (dx > t && dy > t) return;
  // With a thin tolerance of 3.0 and a minimum of 1.5, a segment 2.0 wide and 1.0 high is
  // horizontal, while one 1.5 wide and 1.0 high is short.
  if ((dx > t && dy <= t) || (dx <= t && dy <= t && dx > dy)) {
    if (dx <= m) {
      kind = kShort;
      return;
    }
    kind = kHorizontal;
    if (start.x > end.x) std::swap(start, end);
    return;
  }
  if (dy <= m) {
    kind = kShort;
    return;
  }
  kind = kVertical;
  if (start.y > end.y) std::swap(start, end);
}
