#include "platform/raster/polygon_clip.h"

namespace raster {
namespace {

// Clips a closed polygon against one half plane, given by inside() and the
// intersection of an edge with the plane's border.
template <typename Inside, typename Cross>
std::vector<Point> ClipHalfPlane(const std::vector<Point>& in, Inside inside, Cross cross) {
  std::vector<Point> out;
  if (in.empty()) return out;
  Point prev = in.back();
  bool prev_in = inside(prev);
  for (const Point& p : in) {
    bool p_in = inside(p);
    if (p_in != prev_in) out.push_back(cross(prev, p));
    if (p_in) out.push_back(p);
    prev = p;
    prev_in = p_in;
  }
  return out;
}

Point AtX(Point a, Point b, double x) { return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }
Point AtY(Point a, Point b, double y) { return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }

std::vector<Point> ClipToBox(std::vector<Point> poly, const Box& box) {
  poly = ClipHalfPlane(poly, [&](Point p) { return p.x >= box.x0; }, [&](Point a, Point b) { return AtX(a, b, box.x0); });
  poly = ClipHalfPlane(poly, [&](Point p) { return p.x <= box.x1; }, [&](Point a, Point b) { return AtX(a, b, box.x1); });
  poly = ClipHalfPlane(poly, [&](Point p) { return p.y >= box.y0; }, [&](Point a, Point b) { return AtY(a, b, box.y0); });
  poly = ClipHalfPlane(poly, [&](Point p) { return p.y <= box.y1; }, [&](Point a, Point b) { return AtY(a, b, box.y1); });
  return poly;
}

}  // namespace

bool ClipPolygonsToBox(const Path& path, const Box& box, std::vector<std::vector<Point>>* polygons) {
  polygons->clear();
  std::vector<Point> current;
  auto flush = [&] {
    if (current.size() >= 3) {
      std::vector<Point> clipped = ClipToBox(current, box);
      if (clipped.size() >= 3) polygons->push_back(std::move(clipped));
    }
  };
  for (const PathElement& e : path.Elements()) {
    switch (e.kind) {
      case PathElement::kCurveTo:
        return false;
      case PathElement::kMoveTo:
        flush();
        current.assign(1, e.pts[0]);
        break;
      case PathElement::kLineTo:
        current.push_back(e.pts[0]);
        break;
      case PathElement::kClose:
        // The next drawing continues from the subpath's start.
        flush();
        if (!current.empty()) current.assign(1, current.front());
        break;
    }
  }
  flush();
  return true;
}

}  // namespace raster
