/*
 * Maps redaction rectangles into an object's own space by inverting its matrix in double precision
 * and boxing the mapped corners.
 */
#include "hostapi/redaction/redaction_geometry.h"

#include <algorithm>
#include <cmath>

#include "hostapi/base/geometry_helpers.h"

PdfRect NormalizedRect(const PdfRect& rect) {
  return {std::min(rect.left, rect.right), std::max(rect.left, rect.right), std::min(rect.bottom, rect.top),
          std::max(rect.bottom, rect.top)};
}

// The determinant test is absolute: scaling both axes by 1e-7 gives 1e-14 and is refused. The
// closing test catches values that overflow when narrowed to float, so on false `out` may already
// be overwritten.
bool InvertPublicMatrix(const PdfMatrix& m, PdfMatrix* out) {
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  // The translation goes back through the inverted linear part: scale 2 with e = 10 gives a = 0.5
  // and e = -5.
  const double e = -(a * m.e + c * m.f), f = -(b * m.e + d * m.f);
  *out = {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
          static_cast<float>(d), static_cast<float>(e), static_cast<float>(f)};
  return std::isfinite(out->a) && std::isfinite(out->b) && std::isfinite(out->c) && std::isfinite(out->d) &&
         std::isfinite(out->e) && std::isfinite(out->f);
}

bool MapRectsIntoObject(const PdfMatrix& matrix, const PdfRect* rects, size_t count, std::vector<PdfRect>* out) {
  // Cleared first, so a singular matrix leaves an empty list and no stale rectangles.
  out->clear();
  PdfMatrix inverse;
  if (!InvertPublicMatrix(matrix, &inverse)) return false;
  for (size_t i = 0; i < count; ++i) out->push_back(NormalizedRect(TransformRect(inverse, rects[i])));
  return true;
}
