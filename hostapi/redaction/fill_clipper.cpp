/*
 * Subtracts a rectangle from a filled region using integer polygon clipping. ClipFill has the path
 * flattened into polygons, scales them to hundredths, runs the difference and converts the result
 * back to points. `out` is cleared first and filled only after every check has passed, so a
 * failure leaves it empty. No state is kept between calls.
 */
#include "hostapi/redaction/fill_clipper.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <vector>

#include "hostapi/redaction/redaction_limits.h"

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

struct FloatPoint {
  float x;
  float y;
};

using Polygon = std::vector<FloatPoint>;

// The polygons of the path: curves sampled from their start at t = 0, s,
// 2s, ... with s = 1 / (control polygon length), at most the sample limit.
std::vector<Polygon> Flatten(const RedactionPointList& in) {
  std::vector<Polygon> polygons;
  Polygon current;
  FloatPoint pen{0, 0};
  for (size_t i = 0; i < in.size(); ++i) {
    const RedactionPoint& point = in[i];
    if (point.flag == 6) {
      if (!current.empty()) polygons.push_back(std::move(current));
      current.clear();
      current.push_back({point.x, point.y});
      pen = {point.x, point.y};
    } else if ((point.flag & 6) == 2) {
      // A closing line-to is kept too: it repeats the start, or it is a
      // corner of the figure.
      current.push_back({point.x, point.y});
      pen = {point.x, point.y};
    } else if (point.flag == 4) {
      // A curve takes three points in a row; a cut-off one ends the reading, and the figures read
      // so far are kept.
      if (i + 2 >= in.size()) break;
      const FloatPoint c1{point.x, point.y}, c2{in[i + 1].x, in[i + 1].y}, end{in[i + 2].x, in[i + 2].y};
      const double length = std::hypot(c1.x - pen.x, c1.y - pen.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                            std::hypot(end.x - c2.x, end.y - c2.y);
      // About one sample per unit of control polygon: a length of 50 gives steps of 0.02, while
      // one below 1 gives a step of 1 and so just the curve's two ends.
      float step = length >= 1 ? static_cast<float>(1 / length) : 1.0f;
      const float minimum = static_cast<float>(1 / redaction_limits::kMaxCurveSamples);
      if (!(step >= minimum)) step = minimum;
      for (float t = 0; t <= 1; t += step) {
        const double u = 1 - static_cast<double>(t), tt = t;
        const double b0 = u * u * u, b1 = 3 * u * u * tt, b2 = 3 * u * tt * tt, b3 = tt * tt * tt;
        current.push_back({static_cast<float>(b0 * pen.x + b1 * c1.x + b2 * c2.x + b3 * end.x),
                           static_cast<float>(b0 * pen.y + b1 * c1.y + b2 * c2.y + b3 * end.y)});
        // Beyond the limit the path counts as having no polygons, so the difference in ClipFill
        // comes out empty.
        if (current.size() > redaction_limits::kMaxPathPoints) return {};
      }
      pen = end;
      i += 2;
    }
  }
  // A move-to at the very end of the list opens a figure without any line and is dropped.
  if (!current.empty() && !(in.back().flag == 6 && current.size() == 1)) polygons.push_back(std::move(current));
  return polygons;
}

bool ToInteger(float value, ClipperLib::cInt* out) {
  const float scaled = value * 100.0f;
  // The range is checked before the cast, because converting an out-of-range float to an integer
  // is undefined. Accepted values are cut towards zero: 12.345 becomes 1234.
  if (!std::isfinite(scaled) || std::fabs(static_cast<double>(scaled)) > redaction_limits::kMaxPolygonCoordinate) {
    return false;
  }
  *out = static_cast<ClipperLib::cInt>(std::trunc(scaled));
  return true;
}

bool ToClipper(const std::vector<Polygon>& polygons, Paths* out) {
  for (const Polygon& polygon : polygons) {
    Path path;
    path.reserve(polygon.size());
    for (const FloatPoint& point : polygon) {
      IntPoint p;
      if (!ToInteger(point.x, &p.X) || !ToInteger(point.y, &p.Y)) return false;
      path.push_back(p);
    }
    out->push_back(std::move(path));
  }
  return true;
}

}  // namespace

bool ClipFill(const RedactionPointList& in, const PdfRect& rect, bool nonzero, RedactionPointList* out) {
  out->clear();
  if (in.empty() || in.front().flag != 6) return true;
  Paths subject;
  if (!ToClipper(Flatten(in), &subject)) return false;
  ClipperLib::cInt left, right, bottom, top;
  if (!ToInteger(rect.left, &left) || !ToInteger(rect.right, &right) || !ToInteger(rect.bottom, &bottom) ||
      !ToInteger(rect.top, &top)) {
    return false;
  }
  // The clip is filled even-odd, so its winding does not matter and a rectangle with swapped edges
  // covers the same area.
  const Path clip{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  Paths solution;
  // The polygon library reports some failures, such as coordinates outside its range, by throwing;
  // callers get false instead.
  try {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(clip, ClipperLib::ptClip, true);
    if (!clipper.Execute(ClipperLib::ctDifference, solution,
                         nonzero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) {
      return false;
    }
  } catch (...) {
    return false;
  }
  size_t total = 0;
  for (const Path& polygon : solution) total += polygon.size();
  if (total > redaction_limits::kMaxPathPoints) return false;
  out->reserve(total);
  for (const Path& polygon : solution) {
    for (size_t i = 0; i < polygon.size(); ++i) {
      // Holes come out as polygons of their own, wound against their outer one. A square with a
      // smaller rectangle cut from its middle gives 8 points, flagged 6, 2, 2, 2 twice.
      out->push_back({static_cast<float>(polygon[i].X) / 100.0f, static_cast<float>(polygon[i].Y) / 100.0f,
                      i == 0 ? 6u : 2u});
    }
  }
  return true;
}
