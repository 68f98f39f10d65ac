/*
 * Builds a path as two parallel lists, one of points and one of flags, and converts platform paths
 * into that form. Points go in through Append, and the operations move kLast along so that it
 * marks the end of each sub-path. They share the index of the open sub-path's first point: MoveTo
 * sets it and Close puts it past the end, so drawing after a close needs a new move-to.
 */
#include "layout/extract/geom_path.h"

#include "platform/textutil/checked_size.h"

namespace {

// Capacity of a path's first growth; later growths double it.
constexpr size_t kFirstCapacity = 32;

}  // namespace

void CGeomPath::Append(float x, float y, uint8_t flags) {
  // Both lists grow together, so one capacity test on the points serves for the flags too.
  if (points_.size() == points_.capacity()) {
    size_t capacity = points_.capacity() == 0 ? kFirstCapacity : textutil::CheckedSize(points_.capacity(), 2);
    textutil::CheckedSize(capacity, sizeof(Point) + 1);
    points_.reserve(capacity);
    flags_.reserve(capacity);
  }
  points_.push_back({x, y});
  flags_.push_back(flags);
}

bool CGeomPath::MoveTo(float x, float y) {
  // Two move-tos in a row: the open sub-path still has its one point.
  if (HasCurrentPoint() && current_ == points_.size() - 1) return false;
  current_ = points_.size();
  Append(x, y, kFirst | kLast);
  return true;
}

bool CGeomPath::LineTo(float x, float y) {
  if (!HasCurrentPoint()) return false;
  // The old end becomes an inner point: after MoveTo(0, 0) and LineTo(10, 0) the flags are 0x01
  // and 0x02.
  flags_.back() &= static_cast<uint8_t>(~kLast);
  Append(x, y, kLast);
  return true;
}

bool CGeomPath::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  if (!HasCurrentPoint()) return false;
  flags_.back() &= static_cast<uint8_t>(~kLast);
  Append(x1, y1, kCurve);
  Append(x2, y2, kCurve);
  Append(x3, y3, kLast);
  return true;
}

bool CGeomPath::Close() {
  if (!HasCurrentPoint()) return false;
  const Point first = points_[current_];
  const Point last = points_.back();
  // A lone point gets a line to itself, so a closed sub-path has at least two points. LineTo needs
  // current_ still set, hence its reset comes last.
  if (current_ == points_.size() - 1 || first.x != last.x || first.y != last.y) LineTo(first.x, first.y);
  flags_[current_] |= kClosed;
  flags_.back() |= kClosed;
  current_ = points_.size();
  return true;
}

CGeomPath CGeomPath::FromPlatformPath(const CPdfiumPathData& data) {
  CGeomPath path;
  const auto& points = data.GetPoints();
  for (size_t i = 0; i < points.size(); ++i) {
    const CPdfiumPathPoint& p = points[i];
    size_t closing = i;
    if (i == 0) {
      path.MoveTo(p.x, p.y);
    } else {
      switch (p.GetType()) {
        case PdfiumPathPointType::kMoveTo:
          path.MoveTo(p.x, p.y);
          break;
        case PdfiumPathPointType::kLineTo:
          path.LineTo(p.x, p.y);
          break;
        case PdfiumPathPointType::kBezierTo:
          if (i + 2 < points.size()) {
            path.CurveTo(p.x, p.y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
            closing = i + 2;
          } else {
            // A curve cut short: its remaining points are lines.
            path.LineTo(p.x, p.y);
          }
          break;
        default:
          break;
      }
    }
    // For a curve taken at i this reads point i + 2, its end.
    if (points[closing].IsClosing()) path.Close();
    i = closing;
  }
  return path;
}
