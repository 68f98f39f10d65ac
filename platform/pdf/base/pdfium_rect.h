#pragma once

// Rectangles. CPdfiumRect keeps its edges in the order left, right, bottom,
// top; the named constructors take the other orders that files and callers
// use, so that no code copies four floats between orders by hand.

#include <cstdint>

#include "platform/pdf/base/pdfium_point.h"

// A rectangle of whole units, edges in the same order as CPdfiumRect.
struct CPdfiumIntRect {
  int32_t left = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t top = 0;

  // Edge differences, computed in 64 bits so that they cannot overflow.
  int64_t Width() const { return static_cast<int64_t>(right) - left; }
  int64_t Height() const { return static_cast<int64_t>(top) - bottom; }
  bool operator==(const CPdfiumIntRect& other) const = default;
};

struct CPdfiumRect {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;

  constexpr CPdfiumRect() = default;

  // The platform's own order: left, right, bottom, top.
  static constexpr CPdfiumRect FromLRBT(float l, float r, float b, float t) { return CPdfiumRect(l, r, b, t); }
  // A PDF rectangle array: [left bottom right top].
  static constexpr CPdfiumRect FromPdfArray(float l, float b, float r, float t) { return CPdfiumRect(l, r, b, t); }
  // Left, top, right, bottom (links, text-page character boxes).
  static constexpr CPdfiumRect FromLTRB(float l, float t, float r, float b) { return CPdfiumRect(l, r, b, t); }
  // Left, right, top, bottom (page-object storage).
  static constexpr CPdfiumRect FromLRTB(float l, float r, float t, float b) { return CPdfiumRect(l, r, b, t); }
  // Origin and size: {x, x + width, y, y + height}.
  static constexpr CPdfiumRect FromOriginSize(float x, float y, float width, float height) {
    return CPdfiumRect(x, x + width, y, y + height);
  }

  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  // True when the rectangle has no area (right not above left, or top not
  // above bottom).
  bool IsEmpty() const { return !(left < right) || !(bottom < top); }
  bool operator==(const CPdfiumRect& other) const = default;

  // Swaps edges so that left <= right and bottom <= top.
  void Normalize();
  // Replaces the rectangle by its intersection with `other`; both are
  // normalised first, and rectangles that do not meet give all zeros.
  void Intersect(const CPdfiumRect& other);
  // Replaces the rectangle by the smallest one holding both (normalised).
  void Union(const CPdfiumRect& other);
  // True when `other` lies inside, edges included (both normalised).
  bool Contains(const CPdfiumRect& other) const;
  bool Contains(const CPdfiumPoint& point) const;

  // The smallest whole-unit rectangle holding this one: floor of left and
  // bottom, ceiling of right and top (normalised first; edges saturate at
  // the int32 range).
  CPdfiumIntRect GetOuterRect() const;
  // The whole-unit rectangle closest to this one: for each axis the span
  // keeps the length ceil(end - start) and starts at floor or ceiling of
  // the start, whichever puts both ends nearer (floor on a tie).
  CPdfiumIntRect GetClosestRect() const;

 private:
  constexpr CPdfiumRect(float l, float r, float b, float t) : left(l), right(r), bottom(b), top(t) {}
};
