#pragma once

// The geometry vocabulary of the text-editing engine: rectangle accessors,
// direction vectors with their two tolerance tests, the frame of a base
// line (reading direction along +x, the glyphs' up side towards +y),
// rotations and line equations. Everything is a pure function of its
// arguments.

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace textedit {

// Directions closer than this (cross product) are parallel.
inline constexpr float kParallelTolerance = 1.1920929e-7f;
// Everything else the engine compares uses this tolerance.
inline constexpr float kAxisTolerance = 5e-7f;
// Moves of laid-out text shorter than this (far below what the content
// stream writes) are rounding left by measuring page coordinates in single
// precision: re-layout leaves the text where it is.
inline constexpr float kLayoutMoveTolerance = 1e-3f;

// A 2-D direction, not necessarily of unit length.
using CDirection = CPdfiumPoint;

// The three vectors of a writing direction: the text-space x axis, the
// reading (advance) direction and the text-space y axis, each mapped by
// the linear part of the text matrix.
struct CDirectionVectors {
  CDirection xAxis;
  CDirection advance;
  CDirection yAxis;
};

// A line a x + b y + c = 0.
struct CLineEquation {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
};

void CopyRect(CPdfiumRect* destination, const CPdfiumRect& source);
inline float RectLeft(const CPdfiumRect& r) { return r.left; }
inline float RectRight(const CPdfiumRect& r) { return r.right; }
inline float RectBottom(const CPdfiumRect& r) { return r.bottom; }
inline float RectTop(const CPdfiumRect& r) { return r.top; }
inline float RectWidth(const CPdfiumRect& r) { return r.right - r.left; }
inline float RectHeight(const CPdfiumRect& r) { return r.top - r.bottom; }
// Sort predicates: the highest top first; the smallest left first.
inline bool IsTopAbove(const CPdfiumRect& a, const CPdfiumRect& b) { return a.top > b.top; }
inline bool IsLeftBefore(const CPdfiumRect& a, const CPdfiumRect& b) { return a.left < b.left; }
// True when left < right and bottom < top: a cached rectangle that holds
// a measured value.
inline bool IsRectValid(const CPdfiumRect& r) { return r.left < r.right && r.bottom < r.top; }

// The union of boxOf(entry) over the entries of `list`: the first box,
// then each next one united with it; an empty rectangle for no entries.
template <typename List, typename BoxOf>
CPdfiumRect UniteBoxes(const List& list, const BoxOf& boxOf) {
  CPdfiumRect result;
  bool first = true;
  for (const auto& entry : list) {
    const CPdfiumRect box = boxOf(entry);
    if (first) {
      result = box;
      first = false;
    } else {
      result.Union(box);
    }
  }
  return result;
}
// Containment with both rectangles normalised, equal edges inside.
bool RectContainsNormalized(const CPdfiumRect& outer, const CPdfiumRect& inner);

// |u x v| below the parallel tolerance.
bool AreDirectionsParallel(const CDirection& u, const CDirection& v);
// Parallel and pointing the same way, component by component (a component
// of exactly 0 counts as not positive).
bool AreDirectionsSame(const CDirection& u, const CDirection& v);
// The frame of a direction: a rotation or mirror without translation that
// maps the advance vector onto +x and the up vector into y >= 0.
CPdfiumMatrix MakeDirectionTransform(const CDirectionVectors& vectors);
// Maps the three vectors through the matrix's linear part.
void TransformDirectionVectors(CDirectionVectors* vectors, const CPdfiumMatrix& m);
// The rotation that turns v onto u (callers pass directions that are not
// the same).
CPdfiumMatrix RotationBetweenDirections(const CDirection& u, const CDirection& v);
// The rotation by `degrees`, exact for multiples of 90.
CPdfiumMatrix RotationForAngle(float degrees);
// The matrix that maps through the inverse of `frame` (the identity when
// it is singular), then `transform`, then `next`.
CPdfiumMatrix RebaseTransform(const CPdfiumMatrix& frame, const CPdfiumMatrix& transform, const CPdfiumMatrix& next);
// The corners (left, bottom), (left, top), (right, top), (right, bottom)
// mapped through the inverse of `m` (the identity when it is singular).
void MapRectCornersToFrame(const CPdfiumRect& rect, const CPdfiumMatrix& m, CPdfiumPoint corners[4]);

CLineEquation LineThroughPoints(const CPdfiumPoint& p, const CPdfiumPoint& q);
// The crossing of two lines; parallel lines give non-finite coordinates.
CPdfiumPoint IntersectLines(const CLineEquation& l1, const CLineEquation& l2);
CLineEquation PerpendicularLineThrough(const CLineEquation& line, const CPdfiumPoint& p);

}  // namespace textedit
