#pragma once

// Rectangle arithmetic of the element passes: area, the platform's
// intersection and union as values, and whether two rectangles overlap.

#include "platform/pdf/base/pdfium_rect.h"

// (right - left) x (top - bottom), as the rectangle stands.
inline float RectArea(const CPdfiumRect& r) { return (r.right - r.left) * (r.top - r.bottom); }

// The intersection (all zero when the two do not meet) and the union,
// both of the normalised rectangles.
inline CPdfiumRect Intersected(CPdfiumRect a, const CPdfiumRect& b) {
  a.Intersect(b);
  return a;
}
inline CPdfiumRect United(CPdfiumRect a, const CPdfiumRect& b) {
  a.Union(b);
  return a;
}

// True when the intersection of the two (normalised) rectangles has
// positive width and height.
inline bool RectsOverlap(const CPdfiumRect& a, const CPdfiumRect& b) {
  const CPdfiumRect i = Intersected(a, b);
  return i.left < i.right && i.bottom < i.top;
}
