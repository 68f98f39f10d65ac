/*
 * Turns a path of lines and cubic curves into straight edges and answers questions about their
 * shape and extent. The constructor maps the points through the matrix, then walks them in order,
 * sending curves to FlattenCurve and the rest to AddEdge, which sets the flags and slopes. Edges
 * stay in path order until Sort is called, so IsAxisAlignedRect has to be asked before it, while
 * PathBounds relies on the sorted order.
 */
#include "layout/extract/flat_path.h"

#include <algorithm>

#include "layout/extract/geom_path.h"
#include "layout/extract/limits.h"
#include "platform/textutil/checked_size.h"

namespace {

constexpr size_t kFirstCapacity = 32;

}  // namespace

// Growth is written out (32, 64, 128 and so on) so that both the count and the byte size pass
// through CheckedSize before memory is reserved.
void CFlatPath::AddEdge(float x0, float y0, float x1, float y1) {
  if (edges_.size() == edges_.capacity()) {
    size_t capacity = edges_.capacity() == 0 ? kFirstCapacity : textutil::CheckedSize(edges_.capacity(), 2);
    textutil::CheckedSize(capacity, sizeof(Edge));
    edges_.reserve(capacity);
  }
  Edge edge{x0, y0, x1, y1, 0, 0, 0};
  if (y0 == y1) edge.flags |= kHorizontal;
  if (x0 == x1) edge.flags |= kVertical;
  if (y0 > y1) edge.flags |= kFlipped;
  // Both slopes need a non-zero dx and dy, or a division by zero would follow. From (0, 10) to (4,
  // 2) the edge is flipped, with dxdy -0.5 and dydx -2.
  if (!(edge.flags & (kHorizontal | kVertical))) {
    edge.dxdy = (x1 - x0) / (y1 - y0);
    edge.dydx = 1.0f / edge.dxdy;
  }
  edges_.push_back(edge);
}

void CFlatPath::FlattenCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                             float flatness2) {
  // Tested once per curve, so a curve begun just under the edge limit may still add all its
  // pieces.
  if (edges_.size() >= extract_limits::kMaxFlatEdges || (curveBudget_ && *curveBudget_ == 0)) {
    AddEdge(x0, y0, x3, y3);
    return;
  }
  const size_t before = edges_.size();
  constexpr int kSlots = extract_limits::kMaxCurvePieces;
  // Each piece [p, next[p]] keeps its start and its two control points in
  // its own slot and ends at the start of the next piece.
  float cx[kSlots + 1][3];
  float cy[kSlots + 1][3];
  int next[kSlots + 1];
  int p1 = 0;
  int p2 = kSlots;
  cx[p1][0] = x0;
  cy[p1][0] = y0;
  cx[p1][1] = x1;
  cy[p1][1] = y1;
  cx[p1][2] = x2;
  cy[p1][2] = y2;
  cx[p2][0] = x3;
  cy[p2][0] = y3;
  next[p1] = p2;
  while (p1 < kSlots) {
    const float xl0 = cx[p1][0], yl0 = cy[p1][0];
    const float xc1 = cx[p1][1], yc1 = cy[p1][1];
    const float xc2 = cx[p1][2], yc2 = cy[p1][2];
    p2 = next[p1];
    const float xr3 = cx[p2][0], yr3 = cy[p2][0];
    const float mx = (xl0 + xr3) * 0.5f;
    const float my = (yl0 + yr3) * 0.5f;
    const float d1 = (xc1 - mx) * (xc1 - mx) + (yc1 - my) * (yc1 - my);
    const float d2 = (xc2 - mx) * (xc2 - mx) + (yc2 - my) * (yc2 - my);
    // Distances are squared and run to the chord's midpoint. For a chord from (0, 0) to (3, 0)
    // with controls at x 1 and 2 both are 0.25, flat enough at flatness 0.5 but not at 0.4.
    // Neighbouring slots leave no room for another split, and a NaN distance ends splitting at
    // once.
    if (p2 - p1 == 1 || (d1 <= flatness2 && d2 <= flatness2) || !(d1 == d1 && d2 == d2)) {
      AddEdge(xl0, yl0, xr3, yr3);
      p1 = p2;
      continue;
    }
    const float xl1 = (xl0 + xc1) * 0.5f, yl1 = (yl0 + yc1) * 0.5f;
    const float xh = (xc1 + xc2) * 0.5f, yh = (yc1 + yc2) * 0.5f;
    const float xl2 = (xl1 + xh) * 0.5f, yl2 = (yl1 + yh) * 0.5f;
    const float xr2 = (xc2 + xr3) * 0.5f, yr2 = (yc2 + yr3) * 0.5f;
    const float xr1 = (xh + xr2) * 0.5f, yr1 = (yh + yr2) * 0.5f;
    const float xr0 = (xl2 + xr1) * 0.5f, yr0 = (yl2 + yr1) * 0.5f;
    const int p3 = (p1 + p2) / 2;
    // The left half keeps slot p1 and is examined next, the right half waits in p3. Edges
    // therefore come out in path order.
    cx[p1][1] = xl1;
    cy[p1][1] = yl1;
    cx[p1][2] = xl2;
    cy[p1][2] = yl2;
    next[p1] = p3;
    cx[p3][0] = xr0;
    cy[p3][0] = yr0;
    cx[p3][1] = xr1;
    cy[p3][1] = yr1;
    cx[p3][2] = xr2;
    cy[p3][2] = yr2;
    next[p3] = p2;
  }
  // Clamped because the budget is unsigned: with 3 left and 5 edges added it becomes 0 instead of
  // wrapping round.
  if (curveBudget_) *curveBudget_ -= std::min(*curveBudget_, edges_.size() - before);
}

CFlatPath::CFlatPath(const CGeomPath& path, const CPdfiumMatrix& m, float flatness, bool closeSubpaths,
                     size_t* curveBudget)
    : curveBudget_(curveBudget) {
  const size_t n = path.Size();
  std::vector<CGeomPath::Point> points(n);
  for (size_t i = 0; i < n; ++i) {
    const CGeomPath::Point& p = path.GetPoint(i);
    // Mapping comes before flattening, so flatness is measured in the target space of the matrix.
    points[i] = {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
  }
  const float flatness2 = flatness * flatness;
  size_t start = 0;
  size_t i = 0;
  while (i < n) {
    const uint8_t flags = path.GetFlags(i);
    if (flags & CGeomPath::kFirst) {
      start = i;
    } else if ((flags & CGeomPath::kCurve) && i + 2 < n && i > 0) {
      const auto& p0 = points[i - 1];
      FlattenCurve(p0.x, p0.y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                   points[i + 2].y, flatness2);
      // Moves to the curve's end point, whose flags tell below whether the sub-path closes and
      // which serves as the start of the next segment.
      i += 2;
    } else if (i > 0) {
      AddEdge(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    if (closeSubpaths && (path.GetFlags(i) & CGeomPath::kLast) &&
        (points[i].x != points[start].x || points[i].y != points[start].y)) {
      AddEdge(points[i].x, points[i].y, points[start].x, points[start].y);
    }
    ++i;
  }
}

void CFlatPath::Sort() {
  // Stable, so edges sharing a lower end keep their path order.
  std::stable_sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) {
    if (a.LowerY() != b.LowerY()) return a.LowerY() < b.LowerY();
    return a.LowerX() < b.LowerX();
  });
}

bool CFlatPath::IsAxisAlignedRect() const {
  if (edges_.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const Edge& a = edges_[i];
    // The index wraps, so the fourth edge must end exactly where the first began.
    const Edge& b = edges_[(i + 1) % 4];
    if (a.x1 != b.x0 || a.y1 != b.y0) return false;
  }
  auto vertical = [](const Edge& e) { return e.x0 == e.x1; };
  auto horizontal = [](const Edge& e) { return e.y0 == e.y1; };
  const bool upright = vertical(edges_[0]) && horizontal(edges_[1]) && vertical(edges_[2]) && horizontal(edges_[3]);
  const bool exchanged =
      horizontal(edges_[0]) && vertical(edges_[1]) && horizontal(edges_[2]) && vertical(edges_[3]);
  return upright || exchanged;
}

CPdfiumRect PathBounds(const CGeomPath& path, const CPdfiumMatrix& matrix, float flatness, size_t* curveBudget) {
  CFlatPath flat(path, matrix, flatness, true, curveBudget);
  if (flat.IsEmpty()) return CPdfiumRect();
  // Puts the smallest lower y into edge 0, which is why the loop below looks only for the largest
  // upper y.
  flat.Sort();
  float xMin = flat.GetEdge(0).x0;
  float xMax = xMin;
  float yMax = flat.GetEdge(0).UpperY();
  for (size_t i = 0; i < flat.Size(); ++i) {
    const CFlatPath::Edge& e = flat.GetEdge(i);
    xMin = std::min({xMin, e.x0, e.x1});
    xMax = std::max({xMax, e.x0, e.x1});
    yMax = std::max(yMax, e.UpperY());
  }
  CPdfiumRect box = CPdfiumRect::FromLRBT(xMin, xMax, flat.GetEdge(0).LowerY(), yMax);
  box.Normalize();
  return box;
}
