#include "platform/pdf/page/pdfium_path_data.h"

#include <algorithm>
#include <cmath>

void CPdfiumPathData::AppendPoint(const CPdfiumPoint& point, PdfiumPathPointType type, bool close) {
  points_.emplace_back(point.x, point.y, type, close);
}

void CPdfiumPathData::AppendRect(float left, float bottom, float right, float top) {
  points_.emplace_back(left, bottom, PdfiumPathPointType::kMoveTo);
  points_.emplace_back(right, bottom, PdfiumPathPointType::kLineTo);
  points_.emplace_back(right, top, PdfiumPathPointType::kLineTo);
  points_.emplace_back(left, top, PdfiumPathPointType::kLineTo, true);
}

void CPdfiumPathData::ClosePath() {
  if (points_.empty() || points_.back().IsType(PdfiumPathPointType::kMoveTo)) return;
  points_.back().flags |= CPdfiumPathPoint::kCloseFlag;
}

void CPdfiumPathData::Append(const CPdfiumPathData& other, const CPdfiumMatrix* matrix) {
  size_t first = points_.size();
  points_.insert(points_.end(), other.points_.begin(), other.points_.end());
  if (!matrix) return;
  for (size_t i = first; i < points_.size(); ++i) {
    CPdfiumPoint p = matrix->Transform(points_[i].GetPoint());
    points_[i].x = p.x;
    points_[i].y = p.y;
  }
}

void CPdfiumPathData::Transform(const CPdfiumMatrix& matrix) {
  for (CPdfiumPathPoint& point : points_) {
    CPdfiumPoint p = matrix.Transform(point.GetPoint());
    point.x = p.x;
    point.y = p.y;
  }
}

CPdfiumRect CPdfiumPathData::GetBoundingBox() const {
  if (points_.empty()) return CPdfiumRect();
  float left = points_[0].x, right = points_[0].x, bottom = points_[0].y, top = points_[0].y;
  for (const CPdfiumPathPoint& p : points_) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return CPdfiumRect::FromLRBT(left, right, bottom, top);
}

namespace {

// Grows `rect` to hold the point.
void Include(CPdfiumRect* rect, float x, float y) {
  rect->left = std::min(rect->left, x);
  rect->right = std::max(rect->right, x);
  rect->bottom = std::min(rect->bottom, y);
  rect->top = std::max(rect->top, y);
}

// Grows `rect` by the miter tip at `corner` between the segments coming
// from `before` and going to `after`, when the limit lets the tip stand.
void IncludeMiter(CPdfiumRect* rect, CPdfiumPoint before, CPdfiumPoint corner, CPdfiumPoint after,
                  float halfWidth, float miterLimit) {
  double ax = before.x - corner.x, ay = before.y - corner.y;
  double bx = after.x - corner.x, by = after.y - corner.y;
  double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la <= 0 || lb <= 0) return;
  ax /= la;
  ay /= la;
  bx /= lb;
  by /= lb;
  double cosTheta = std::clamp(ax * bx + ay * by, -1.0, 1.0);
  double sinHalf = std::sqrt((1.0 - cosTheta) / 2.0);
  if (sinHalf <= 1e-6) return;
  double ratio = 1.0 / sinHalf;  // miter length over line width
  if (ratio > miterLimit) return;
  double mx = ax + bx, my = ay + by;
  double lm = std::hypot(mx, my);
  if (lm <= 1e-9) return;
  double reach = halfWidth * ratio;
  Include(rect, static_cast<float>(corner.x - mx / lm * reach), static_cast<float>(corner.y - my / lm * reach));
}

}  // namespace

CPdfiumRect CPdfiumPathData::GetBoundingBoxForStrokePath(float lineWidth, float miterLimit) const {
  CPdfiumRect rect = GetBoundingBox();
  if (points_.empty()) return rect;
  float half = std::fabs(lineWidth) / 2.0f;
  CPdfiumRect widened = CPdfiumRect::FromLRBT(rect.left - half, rect.right + half, rect.bottom - half, rect.top + half);
  if (miterLimit < 1.0f) miterLimit = 1.0f;
  // Walk each figure's corners: a corner joins the segment ending at a
  // point with the one starting there (figures closed back to their start
  // also join there).
  size_t start = 0;
  while (start < points_.size()) {
    size_t end = start + 1;
    while (end < points_.size() && !points_[end].IsType(PdfiumPathPointType::kMoveTo)) ++end;
    bool closed = points_[end - 1].IsClosing();
    size_t count = end - start;
    for (size_t i = start; i < end; ++i) {
      bool interior = i > start && i + 1 < end;
      if (!interior && !(closed && count > 2)) continue;
      CPdfiumPoint prev = interior || i != start ? points_[i - 1].GetPoint() : points_[end - 1].GetPoint();
      CPdfiumPoint next = i + 1 < end ? points_[i + 1].GetPoint() : points_[start].GetPoint();
      IncludeMiter(&widened, prev, points_[i].GetPoint(), next, half, miterLimit);
    }
    start = end;
  }
  return widened;
}

bool CPdfiumPathData::IsRect(CPdfiumRect* rect) const {
  size_t n = points_.size();
  if (n != 4 && n != 5) return false;
  if (!points_[0].IsType(PdfiumPathPointType::kMoveTo)) return false;
  for (size_t i = 1; i < n; ++i) {
    if (!points_[i].IsType(PdfiumPathPointType::kLineTo)) return false;
  }
  if (n == 5) {
    if (points_[4].x != points_[0].x || points_[4].y != points_[0].y) return false;
  } else if (!points_[3].IsClosing()) {
    return false;
  }
  const CPdfiumPathPoint& a = points_[0];
  const CPdfiumPathPoint& b = points_[1];
  const CPdfiumPathPoint& c = points_[2];
  const CPdfiumPathPoint& d = points_[3];
  bool horizontalFirst = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  bool verticalFirst = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  if (!horizontalFirst && !verticalFirst) return false;
  if (a.x == c.x || a.y == c.y) return false;
  if (rect) {
    *rect = CPdfiumRect::FromLRBT(a.x, c.x, a.y, c.y);
    rect->Normalize();
  }
  return true;
}
