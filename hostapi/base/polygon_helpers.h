#pragma once

// Polygon helpers: the bridge between the platform's float geometry
// (rectangles, and paths of move, line and Bezier points) and integer
// polygons that a CPolygonClipper clips, unites and measures. Integer
// coordinates are points times 100, truncated toward zero, so one unit is
// a hundredth of a point and an area unit a ten-thousandth of a square
// point. Coordinates that are not finite, or too large for the clipper's
// exact arithmetic, are held at the largest value it takes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPathData;
class CPolygonClipper;

struct FloatPoint {
  float x = 0.0f;
  float y = 0.0f;
};
using FloatPolygon = std::vector<FloatPoint>;
using FloatPolygonList = std::vector<FloatPolygon>;

struct IntPoint {
  int64_t X = 0;
  int64_t Y = 0;
  bool operator==(const IntPoint& other) const = default;
};
using IntPath = std::vector<IntPoint>;
using IntPathList = std::vector<IntPath>;

// Clip operations and fill rules, numbered as the clipper numbers them.
enum PolygonClipType : int { kClipIntersection = 0, kClipUnion = 1 };
enum PolygonFillRule : int { kFillEvenOdd = 0, kFillNonZero = 1 };

// One coordinate in integer units.
int64_t ScaleToInt(float value);

// Makes `out` hold exactly one path: the rectangle's corners (left,
// bottom), (right, bottom), (right, top), (left, top). True.
bool RectToIntPath(IntPathList* out, const CPdfiumRect& rect);

// Appends the figures of `path` to `out` as float polygons (Bezier
// segments flattened, closing points kept as vertices) and returns the
// number of polygons in `out`; 0, adding nothing, for a path without
// points or one that does not start with a move.
size_t PathToPolygons(FloatPolygonList* out, const CPdfiumPathData& path);

// The figures of `path` mapped through `matrix` into integer polygons:
// `out` holds exactly those when at least one came out (true), and is left
// as it was otherwise (false).
bool PathToIntPaths(IntPathList* out, const CPdfiumPathData& path, const CPdfiumMatrix& matrix);

// Appends the points of the cubic Bezier curve p0..p3 at parameter steps
// of one point of its control polygon's length (at most a bounded number
// of steps; a curve whose length is not finite gives p0 and p3). True.
bool FlattenBezier(FloatPolygon* out, const FloatPoint& p0, const FloatPoint& p1, const FloatPoint& p2,
                   const FloatPoint& p3);

// Appends a copy of `polygon` to `list`.
void AppendPolygon(FloatPolygonList* list, const FloatPolygon& polygon);

// Clears `clipper`, then puts into `result` the `type` operation of the
// closed subject paths with the closed clip paths under the two fill
// rules. A failure of the clipper leaves `result` empty.
void ClipPolygons(CPolygonClipper* clipper, const IntPathList& subject, const IntPathList& clip,
                  IntPathList* result, PolygonClipType type, PolygonFillRule subjectFill,
                  PolygonFillRule clipFill);

// The sum of the paths' signed areas (counter-clockwise positive with y
// up, holes negative; a path of fewer than three points counts 0).
double PolygonsArea(const IntPathList& paths);
