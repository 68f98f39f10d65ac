/*
 * Turns rectangles and paths into integer polygons and measures or combines them. A path is first
 * split into float polygons with its curves flattened, then each point goes through the matrix and
 * is scaled to integers. Clipping is handed to the caller's CPolygonClipper, while areas are
 * computed by ClipperLib directly.
 */
#include "hostapi/base/polygon_helpers.h"

#include <clipper.hpp>
#include <cmath>

#include "hostapi/base/pdf_api_limits.h"
#include "hostapi/base/polygon_clipper.h"
#include "platform/pdf/page/pdfium_path_data.h"

namespace {

FloatPoint PointAt(const CPdfiumPathData& path, size_t index) {
  const CPdfiumPoint p = path.GetPoint(index);
  return {p.x, p.y};
}

}  // namespace

// Truncates rather than rounds: 1.239 gives 123 and -1.239 gives -123. The range checks must come
// before the cast, because converting an out-of-range float to an integer is undefined. NaN is
// tested first since it would fail both comparisons.
int64_t ScaleToInt(float value) {
  const float scaled = value * 100.0f;
  constexpr auto kMax = pdf_api_limits::kMaxPolygonCoordinate;
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<float>(kMax)) return kMax;
  if (scaled <= -static_cast<float>(kMax)) return -kMax;
  return static_cast<int64_t>(scaled);
}

bool RectToIntPath(IntPathList* out, const CPdfiumRect& rect) {
  const int64_t left = ScaleToInt(rect.left);
  const int64_t right = ScaleToInt(rect.right);
  const int64_t bottom = ScaleToInt(rect.bottom);
  const int64_t top = ScaleToInt(rect.top);
  out->assign(1, IntPath{{left, bottom}, {right, bottom}, {right, top}, {left, top}});
  return true;
}

bool FlattenBezier(FloatPolygon* out, const FloatPoint& p0, const FloatPoint& p1, const FloatPoint& p2,
                   const FloatPoint& p3) {
  // The control polygon is never shorter than the curve, so its length serves as a cheap upper
  // estimate of the curve's length.
  const float length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                       std::hypot(p3.x - p2.x, p3.y - p2.y);
  if (!std::isfinite(length)) {
    out->push_back(p0);
    out->push_back(p3);
    return true;
  }
  // A length of 4 gives a step of 0.25, hence points at t = 0, 0.25, 0.5, 0.75 and 1, unless the
  // minimum step is larger. Lengths below 1 use a step of 1, which yields just p0 and p3 and
  // avoids dividing by zero.
  float step = length < 1.0f ? 1.0f : 1.0f / length;
  // A long curve takes bounded steps, so that the walk always ends.
  const float minStep = 1.0f / static_cast<float>(pdf_api_limits::kMaxBezierSteps);
  if (step < minStep) step = minStep;
  float t = 0.0f;
  // The counter bounds the loop independently of rounding in the accumulated `t`.
  for (size_t guard = 0; guard <= pdf_api_limits::kMaxBezierSteps + 1; ++guard) {
    // The four cubic Bernstein weights, which sum to 1; at t = 0 only `a` is non-zero, so the
    // first point is p0.
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = static_cast<double>(t) * t * t;
    out->push_back({static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                    static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y)});
    if (t + step > 1.0f) break;
    t += step;
  }
  return true;
}

void AppendPolygon(FloatPolygonList* list, const FloatPolygon& polygon) { list->push_back(polygon); }

// The result counts polygons that were already in `out` too, so pass an empty list to learn what
// this path added.
size_t PathToPolygons(FloatPolygonList* out, const CPdfiumPathData& path) {
  const auto& points = path.GetPoints();
  if (points.empty() || !points[0].IsType(PdfiumPathPointType::kMoveTo)) return 0;
  FloatPolygon current;
  FloatPoint pen = PointAt(path, 0);
  size_t total = 0;
  for (size_t i = 0; i < points.size() && total < pdf_api_limits::kMaxPathPolygonPoints; ++i) {
    const size_t before = current.size();
    switch (points[i].GetType()) {
      case PdfiumPathPointType::kMoveTo:
        // A move closes off the figure before it. Two moves in a row therefore leave a polygon of
        // one point, which adds no area.
        if (!current.empty()) {
          AppendPolygon(out, current);
          current.clear();
        }
        pen = PointAt(path, i);
        current.push_back(pen);
        break;
      case PdfiumPathPointType::kLineTo:
        pen = PointAt(path, i);
        current.push_back(pen);
        break;
      case PdfiumPathPointType::kBezierTo: {
        // A curve cut short by the end of the path ends at its last point.
        const size_t last = points.size() - 1;
        const FloatPoint p1 = PointAt(path, i);
        const FloatPoint p2 = PointAt(path, i + 1 <= last ? i + 1 : last);
        const FloatPoint p3 = PointAt(path, i + 2 <= last ? i + 2 : last);
        // The pen position is already in `current` and the flattening emits it again as its first
        // point, so a curve's start appears twice. The repeated vertex does not change the area.
        FlattenBezier(&current, pen, p1, p2, p3);
        pen = p3;
        // A curve takes three points; the loop's own increment skips the third.
        i += 2;
        break;
      }
      default:
        break;
    }
    total += current.size() - before;
  }
  // A trailing move starts a figure with nothing drawn in it, so its lone point is dropped: move,
  // line, line, move gives one polygon of three points.
  if (!points.back().IsType(PdfiumPathPointType::kMoveTo) && !current.empty()) AppendPolygon(out, current);
  return out->size();
}

bool PathToIntPaths(IntPathList* out, const CPdfiumPathData& path, const CPdfiumMatrix& matrix) {
  FloatPolygonList polygons;
  // The fresh local list makes 0 mean that this path gave nothing, and `out` has not been touched
  // yet.
  if (PathToPolygons(&polygons, path) == 0) return false;
  out->clear();
  out->reserve(polygons.size());
  for (const FloatPolygon& polygon : polygons) {
    IntPath converted;
    converted.reserve(polygon.size());
    for (const FloatPoint& point : polygon) {
      // The matrix is applied after flattening, so curve steps are measured in path units; a
      // tenfold enlargement also spaces the points ten times wider.
      const CPdfiumPoint mapped = matrix.Transform({point.x, point.y});
      converted.push_back({ScaleToInt(mapped.x), ScaleToInt(mapped.y)});
    }
    out->push_back(std::move(converted));
  }
  return true;
}

void ClipPolygons(CPolygonClipper* clipper, const IntPathList& subject, const IntPathList& clip,
                  IntPathList* result, PolygonClipType type, PolygonFillRule subjectFill,
                  PolygonFillRule clipFill) {
  // The success flag is dropped, so a failed operation and one with an empty outcome look alike to
  // the caller.
  clipper->Execute(subject, clip, result, type, subjectFill, clipFill);
}

double PolygonsArea(const IntPathList& paths) {
  double area = 0.0;
  for (const IntPath& path : paths) {
    if (path.size() < 3) continue;
    ClipperLib::Path converted;
    converted.reserve(path.size());
    for (const IntPoint& point : path) converted.emplace_back(point.X, point.Y);
    // Corners (0,0), (200,0), (200,100), (0,100) give 20000, which is 2 square points; the reverse
    // order gives -20000.
    area += ClipperLib::Area(converted);
  }
  return area;
}
