#include "api/matrix_helpers.h"

#include <cmath>

namespace {
constexpr float kMinimumSpan = 0.001f;
}  // namespace

void TransformRects(const CPdfiumMatrix& matrix, CPdfiumRect* rects, size_t count) {
  if (rects == nullptr) return;
  for (size_t i = 0; i < count; ++i) rects[i] = matrix.TransformRect(rects[i]);
}

void InvertMatrix(CPdfiumMatrix* out, const CPdfiumMatrix& m) {
  if (out == nullptr) return;
  float det = m.a * m.d - m.b * m.c;
  if (det == 0.0f) {
    *out = m;
    return;
  }
  *out = CPdfiumMatrix(m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.f - m.d * m.e) / det,
                       (m.b * m.e - m.a * m.f) / det);
}

void MapRectToRect(CPdfiumMatrix* out, CPdfiumRect destination, CPdfiumRect source) {
  if (out == nullptr) return;
  destination.Normalize();
  source.Normalize();
  CPdfiumMatrix result;
  if (!(std::fabs(source.left - source.right) < kMinimumSpan))
    result.a = (destination.left - destination.right) / (source.left - source.right);
  if (!(std::fabs(source.bottom - source.top) < kMinimumSpan))
    result.d = (destination.bottom - destination.top) / (source.bottom - source.top);
  result.e = destination.left - source.left * result.a;
  result.f = destination.bottom - source.bottom * result.d;
  *out = result;
}

void ConcatMatrix(CPdfiumMatrix* out, const CPdfiumMatrix& first, const CPdfiumMatrix& second) {
  if (out == nullptr) return;
  *out = CPdfiumMatrix(first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
                       first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d,
                       first.e * second.a + first.f * second.c + second.e,
                       first.e * second.b + first.f * second.d + second.f);
}
