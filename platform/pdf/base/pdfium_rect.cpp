#include "platform/pdf/base/pdfium_rect.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/pdf/base/pdfium_round.h"

void CPdfiumRect::Normalize() {
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(bottom, top);
}

void CPdfiumRect::Intersect(const CPdfiumRect& other) {
  CPdfiumRect o = other;
  o.Normalize();
  Normalize();
  left = std::max(left, o.left);
  right = std::min(right, o.right);
  bottom = std::max(bottom, o.bottom);
  top = std::min(top, o.top);
  if (left > right || bottom > top) *this = CPdfiumRect();
}

void CPdfiumRect::Union(const CPdfiumRect& other) {
  CPdfiumRect o = other;
  o.Normalize();
  Normalize();
  left = std::min(left, o.left);
  right = std::max(right, o.right);
  bottom = std::min(bottom, o.bottom);
  top = std::max(top, o.top);
}

bool CPdfiumRect::Contains(const CPdfiumRect& other) const {
  CPdfiumRect a = *this;
  CPdfiumRect b = other;
  a.Normalize();
  b.Normalize();
  return b.left >= a.left && b.right <= a.right && b.bottom >= a.bottom && b.top <= a.top;
}

bool CPdfiumRect::Contains(const CPdfiumPoint& point) const {
  CPdfiumRect a = *this;
  a.Normalize();
  return point.x >= a.left && point.x <= a.right && point.y >= a.bottom && point.y <= a.top;
}

CPdfiumIntRect CPdfiumRect::GetOuterRect() const {
  CPdfiumRect a = *this;
  a.Normalize();
  CPdfiumIntRect r;
  r.left = PdfiumFloor(a.left);
  r.bottom = PdfiumFloor(a.bottom);
  r.right = PdfiumCeil(a.right);
  r.top = PdfiumCeil(a.top);
  return r;
}

namespace {

// Fits the span [start, end] to whole units (see GetClosestRect).
std::pair<int32_t, int32_t> ClosestSpan(float start, float end) {
  float length = std::ceil(end - start);
  float low = std::floor(start);
  float high = std::ceil(start);
  float lowError = std::fabs(start - low) + std::fabs(end - (low + length));
  float highError = std::fabs(start - high) + std::fabs(end - (high + length));
  float first = highError < lowError ? high : low;
  return {PdfiumTruncate(first), PdfiumTruncate(first + length)};
}

}  // namespace

CPdfiumIntRect CPdfiumRect::GetClosestRect() const {
  CPdfiumIntRect r;
  std::tie(r.left, r.right) = ClosestSpan(left, right);
  std::tie(r.bottom, r.top) = ClosestSpan(bottom, top);
  return r;
}
