#pragma once

// Walks over the points of a path element, each point mapped through the
// path object's own matrix, then the element's matrix, then a further
// matrix the caller gives. Coordinates are 32-bit floats.

#include <cstdint>
#include <functional>

#include "platform/pdf/base/pdfium_matrix.h"

class CPathElement;

using PathMoveToFn = std::function<void(float x, float y)>;
using PathLineToFn = std::function<void(float x, float y)>;
using PathCurveToFn = std::function<void(float x1, float y1, float x2, float y2, float x3, float y3)>;
using PathCloseFn = std::function<void()>;
using PathPointFn = std::function<void(float x, float y, uint8_t type)>;

// Calls back in path order by each point's type: a move point the move-to
// callback, a line point the line-to callback; Bezier points are held back
// so that every third one calls the curve-to callback with the two before
// it as control points. After a point that carries the close flag the
// close callback runs. Points of another type call nothing. Calling a
// missing callback throws std::bad_function_call. An element without a
// path walks nothing.
void WalkPathElement(const CPathElement& element, const PathMoveToFn& moveTo, const PathLineToFn& lineTo,
                     const PathCurveToFn& curveTo, const PathCloseFn& close, const CPdfiumMatrix& matrix);

// Hands every mapped point with its type and close flag (type & 7) to
// `point`.
void WalkPathPoints(const CPathElement& element, const PathPointFn& point, const CPdfiumMatrix& matrix);
