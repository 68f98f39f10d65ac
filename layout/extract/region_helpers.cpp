/*
 * Measures the share of one rectangle that lies inside another, so swapping the two can change the
 * answer.
 */
#include "layout/extract/region_helpers.h"

#include <algorithm>

bool RectOverlapRatioExceeds(const CPdfiumRect& a, const CPdfiumRect& b, float threshold) {
  const float area = (a.right - a.left) * (a.top - a.bottom);
  // Written as a negation so that a NaN area also fails.
  if (!(area > 0)) return false;
  const float width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const float height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  if (width <= 0 || height <= 0) return false;
  return width * height / area > threshold;
}
