/*
 * Maps, intersects, converts and moves rectangles and points without keeping any state.
 * Intersection tests put the edges in order first, while offsets and size conversions use them as
 * given. The single-point transforms are the base of the array and rectangle forms.
 */
#include "hostapi/base/geometry_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sorts each pair of edges, so {10, 4, 0, 2} becomes {4, 10, 0, 2}.
PdfRect Normalised(const PdfRect& rect) {
  return {std::min(rect.left, rect.right), std::max(rect.left, rect.right), std::min(rect.bottom, rect.top),
          std::max(rect.bottom, rect.top)};
}

int32_t TruncatedToInt(float value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for values an
  // int32 cannot hold.
  if (std::isnan(value)) return 0;
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (value >= kLimit) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // The cast drops the fraction: 3.7 gives 3 and -3.7 gives -3.
  return static_cast<int32_t>(value);
}

}  // namespace

PdfPoint TransformPoint(const PdfMatrix& m, const PdfPoint& p) {
  return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
}

PdfPoint TransformVector(const PdfMatrix& m, const PdfPoint& v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

void TransformPoints(const PdfMatrix& matrix, PdfPoint* points, size_t count) {
  if (!points) return;
  for (size_t i = 0; i < count; ++i) points[i] = TransformPoint(matrix, points[i]);
}

void TransformVectors(const PdfMatrix& matrix, PdfPoint* vectors, size_t count) {
  if (!vectors) return;
  for (size_t i = 0; i < count; ++i) vectors[i] = TransformVector(matrix, vectors[i]);
}

PdfRect TransformRect(const PdfMatrix& matrix, const PdfRect& rect) {
  // All four corners are needed, since a rotation can make any of them the extreme one. The matrix
  // (0, 1, -1, 0, 0, 0) takes {1, 3, 2, 5} to {-5, -2, 1, 3}.
  const PdfPoint corners[4] = {TransformPoint(matrix, {rect.left, rect.bottom}),
                               TransformPoint(matrix, {rect.right, rect.bottom}),
                               TransformPoint(matrix, {rect.left, rect.top}),
                               TransformPoint(matrix, {rect.right, rect.top})};
  // Starts from a real corner; starting from zeros would pull the origin into the result.
  PdfRect result{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
  for (const PdfPoint& corner : corners) {
    result.left = std::min(result.left, corner.x);
    result.right = std::max(result.right, corner.x);
    result.bottom = std::min(result.bottom, corner.y);
    result.top = std::max(result.top, corner.y);
  }
  return result;
}

PdfRect TransformRectByMatrix(const PdfRect& rect, const PdfMatrix& matrix) { return TransformRect(matrix, rect); }

bool RectsIntersect(const PdfRect& first, const PdfRect& second) {
  const PdfRect a = Normalised(first);
  const PdfRect b = Normalised(second);
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

PdfRect IntersectRect(const PdfRect& first, const PdfRect& second) {
  // Without this test, rectangles that lie apart would give crossed edges. Touching ones pass: {0,
  // 10, 0, 10} and {5, 20, 10, 30} give {5, 10, 10, 10}, which has no height.
  if (!RectsIntersect(first, second)) return {};
  const PdfRect a = Normalised(first);
  const PdfRect b = Normalised(second);
  return {std::max(a.left, b.left), std::min(a.right, b.right), std::max(a.bottom, b.bottom), std::min(a.top, b.top)};
}

PdfRect RectFromOriginSize(const PdfOriginSize& box) { return {box.x, box.x + box.width, box.y, box.y + box.height}; }

PdfRect RectFromIntOriginSize(const PdfIntOriginSize& box) {
  // Converted before adding, so corner plus extent cannot overflow an int32.
  const float x = static_cast<float>(box.x);
  const float y = static_cast<float>(box.y);
  return {x, x + static_cast<float>(box.width), y, y + static_cast<float>(box.height)};
}

PdfOriginSize OriginSizeFromRect(const PdfRect& rect) {
  return {rect.left, rect.bottom, std::fabs(rect.right - rect.left), std::fabs(rect.top - rect.bottom)};
}

PdfIntOriginSize IntOriginSizeFromRect(const PdfRect& rect) {
  const PdfOriginSize box = OriginSizeFromRect(rect);
  // The four numbers are truncated separately: left 0.6 and right 2.5 give x 0 and width 1.
  return {TruncatedToInt(box.x), TruncatedToInt(box.y), TruncatedToInt(box.width), TruncatedToInt(box.height)};
}

PdfRect OffsetRect(const PdfRect& rect, float dx, float dy) {
  return {rect.left + dx, rect.right + dx, rect.bottom + dy, rect.top + dy};
}

PdfRect OffsetRect(const PdfRect& rect, const PdfPoint& offset) { return OffsetRect(rect, offset.x, offset.y); }

PdfPoint OffsetPoint(const PdfPoint& point, float dx, float dy) { return {point.x + dx, point.y + dy}; }

PdfPoint OffsetPoint(const PdfPoint& point, const PdfPoint& offset) {
  return OffsetPoint(point, offset.x, offset.y);
}
