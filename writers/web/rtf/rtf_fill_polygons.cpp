#include "writers/web/rtf/rtf_fill_polygons.h"

#include <algorithm>
#include <cmath>

#include "writers/web/rtf/limits.h"

namespace {

bool IsCurve(const CRtfCurveSegment& segment) {
  if (segment.controls.size() < 2) return false;
  const RtfPoint none{0.0f, 0.0f};
  return !(segment.controls[0] == none && segment.controls[1] == none);
}

// The pieces a cubic needs to stay within kRtfFillFlatness of it: its
// second derivative is at most 6 L, L the larger second difference of its
// points, and a chord of parameter length 1/n strays at most 1/8 of that
// over n squared. 0 when that is beyond any bound.
double CubicPieces(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
  const double l =
      std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2), std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
  const double n = std::ceil(std::sqrt(3 * l / (4 * kRtfFillFlatness)));
  if (!(n <= static_cast<double>(kMaxRtfMetafilePoints))) return 0;
  return std::max(n, 1.0);
}

int64_t Cross(const RtfGridPoint& a, const RtfGridPoint& b, const RtfGridPoint& c) {
  return static_cast<int64_t>(b.first - a.first) * (c.second - a.second) -
         static_cast<int64_t>(b.second - a.second) * (c.first - a.first);
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// Whether `c`, on the line through `a` and `b`, lies between them.
bool Between(const RtfGridPoint& a, const RtfGridPoint& b, const RtfGridPoint& c) {
  return std::min(a.first, b.first) <= c.first && c.first <= std::max(a.first, b.first) &&
         std::min(a.second, b.second) <= c.second && c.second <= std::max(a.second, b.second);
}

// Whether the segments a-b and c-d have a point in common.
bool Meet(const RtfGridPoint& a, const RtfGridPoint& b, const RtfGridPoint& c, const RtfGridPoint& d) {
  const int o1 = Sign(Cross(a, b, c)), o2 = Sign(Cross(a, b, d));
  const int o3 = Sign(Cross(c, d, a)), o4 = Sign(Cross(c, d, b));
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && Between(a, b, c)) || (o2 == 0 && Between(a, b, d)) || (o3 == 0 && Between(c, d, a)) ||
         (o4 == 0 && Between(c, d, b));
}

int64_t TwiceArea(const std::vector<RtfGridPoint>& polygon) {
  int64_t area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const RtfGridPoint& a = polygon[i];
    const RtfGridPoint& b = polygon[(i + 1) % polygon.size()];
    area += static_cast<int64_t>(a.first) * b.second - static_cast<int64_t>(b.first) * a.second;
  }
  return area;
}

// The times `polygon` winds round `p`, which is on none of its edges.
int Winding(const std::vector<RtfGridPoint>& polygon, const RtfGridPoint& p) {
  int winding = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const RtfGridPoint& a = polygon[i];
    const RtfGridPoint& b = polygon[(i + 1) % polygon.size()];
    if (a.second <= p.second) {
      if (b.second > p.second && Cross(a, b, p) > 0) ++winding;
    } else if (b.second <= p.second && Cross(a, b, p) < 0) {
      --winding;
    }
  }
  return winding;
}

bool AllOnALine(const std::vector<RtfGridPoint>& polygon) {
  for (size_t i = 2; i < polygon.size(); ++i)
    if (Cross(polygon[0], polygon[1], polygon[i]) != 0) return false;
  return true;
}

struct Edge {
  int32_t left, right, top, bottom;
  uint32_t polygon, index;
};

struct Box {
  int32_t left, right, top, bottom;
};

}  // namespace

bool RtfFillFigures(const CRtfFreeShapeElement& shape, std::vector<std::vector<RtfPoint>>* figures) {
  figures->clear();
  size_t count = 0;
  bool ok = true;
  auto add = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || ++count > kMaxRtfMetafilePoints) {
      ok = false;
      return;
    }
    figures->back().emplace_back(static_cast<float>(x), static_cast<float>(y));
  };
  const RtfPoint* end = nullptr;
  for (const CRtfCurveSegment& segment : shape.segments) {
    if (!end || *end != segment.start) {
      figures->emplace_back();
      add(segment.start.first, segment.start.second);
    }
    end = &segment.end;
    if (IsCurve(segment)) {
      const double x0 = segment.start.first, y0 = segment.start.second;
      const double x1 = segment.controls[0].first, y1 = segment.controls[0].second;
      const double x2 = segment.controls[1].first, y2 = segment.controls[1].second;
      const double x3 = segment.end.first, y3 = segment.end.second;
      const double n = CubicPieces(x0, y0, x1, y1, x2, y2, x3, y3);
      if (n == 0 || count + static_cast<size_t>(n) > kMaxRtfMetafilePoints) ok = false;
      for (double i = 1; ok && i < n; ++i) {
        const double t = i / n, u = 1 - t;
        add(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
            u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
      }
    }
    if (ok) add(segment.end.first, segment.end.second);
    if (!ok) {
      figures->clear();
      return false;
    }
  }
  return true;
}

bool RtfNonzeroBoundaries(std::vector<std::vector<RtfGridPoint>>* polygons) {
  // Figures of fewer than three corners, or all on one line, fill nothing.
  std::vector<const std::vector<RtfGridPoint>*> figures;
  for (const std::vector<RtfGridPoint>& polygon : *polygons)
    if (polygon.size() >= 3 && !AllOnALine(polygon)) figures.push_back(&polygon);

  std::vector<Edge> edges;
  std::vector<Box> boxes;
  for (uint32_t k = 0; k < figures.size(); ++k) {
    const std::vector<RtfGridPoint>& polygon = *figures[k];
    Box box{polygon[0].first, polygon[0].first, polygon[0].second, polygon[0].second};
    for (uint32_t i = 0; i < polygon.size(); ++i) {
      const RtfGridPoint& a = polygon[i];
      const RtfGridPoint& b = polygon[(i + 1) % polygon.size()];
      edges.push_back({std::min(a.first, b.first), std::max(a.first, b.first), std::min(a.second, b.second),
                       std::max(a.second, b.second), k, i});
      box = {std::min(box.left, a.first), std::max(box.right, a.first), std::min(box.top, a.second),
             std::max(box.bottom, a.second)};
    }
    boxes.push_back(box);
  }

  // Edges in order of their left ends: each is tried against those that
  // start before it ends.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.left < b.left; });
  uint64_t steps = 0;
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    for (size_t j = i + 1; j < edges.size() && edges[j].left <= e.right; ++j) {
      if (++steps > kMaxRtfFillRuleSteps) return false;
      const Edge& f = edges[j];
      if (f.top > e.bottom || e.top > f.bottom) continue;
      const std::vector<RtfGridPoint>& p = *figures[e.polygon];
      const std::vector<RtfGridPoint>& q = *figures[f.polygon];
      const size_t m = p.size();
      const RtfGridPoint &a = p[e.index], &b = p[(e.index + 1) % m];
      const RtfGridPoint &c = q[f.index], &d = q[(f.index + 1) % q.size()];
      if (e.polygon == f.polygon && ((e.index + 1) % m == f.index || (f.index + 1) % m == e.index)) {
        // Neighbours share a corner; they may not run back over each other.
        const bool eFirst = (e.index + 1) % m == f.index;
        const RtfGridPoint& corner = eFirst ? b : a;
        const RtfGridPoint& from = eFirst ? a : c;
        const RtfGridPoint& to = eFirst ? d : b;
        const int64_t dot = static_cast<int64_t>(from.first - corner.first) * (to.first - corner.first) +
                            static_cast<int64_t>(from.second - corner.second) * (to.second - corner.second);
        if (Cross(corner, from, to) == 0 && dot > 0) return false;
        continue;
      }
      if (Meet(a, b, c, d)) return false;
    }
  }

  // The figures no longer meet: the winding of the others is the same all
  // along a figure, and the figure bounds the fill where it parts a winding
  // of 0 from another.
  std::vector<std::vector<RtfGridPoint>> kept;
  for (size_t k = 0; k < figures.size(); ++k) {
    const int turn = Sign(TwiceArea(*figures[k]));
    if (turn == 0) continue;
    const RtfGridPoint& p = (*figures[k])[0];
    int outside = 0;
    for (size_t other = 0; other < figures.size(); ++other) {
      const Box& box = boxes[other];
      if (other == k || p.first < box.left || p.first > box.right || p.second < box.top || p.second > box.bottom)
        continue;
      steps += figures[other]->size();
      if (steps > kMaxRtfFillRuleSteps) return false;
      outside += Winding(*figures[other], p);
    }
    if ((outside == 0) != (outside + turn == 0)) kept.push_back(*figures[k]);
  }
  *polygons = std::move(kept);
  return true;
}
