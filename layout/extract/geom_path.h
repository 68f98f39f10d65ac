#pragma once

// CGeomPath: a path in float coordinates, built from move-tos, line-tos,
// curves and closes, each point with its flags: first and last point of a
// sub-path, sub-path closed, Bezier control point. The clip geometry of
// capture flattens it (CFlatPath).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/page/pdfium_path_data.h"

class CGeomPath {
 public:
  // Point flags.
  static constexpr uint8_t kFirst = 0x01;
  static constexpr uint8_t kLast = 0x02;
  static constexpr uint8_t kClosed = 0x04;
  static constexpr uint8_t kCurve = 0x08;

  struct Point {
    float x = 0;
    float y = 0;
  };

  // Each operation does nothing when its precondition fails: MoveTo right
  // after a MoveTo, and LineTo, CurveTo and Close without a current point.
  bool MoveTo(float x, float y);
  bool LineTo(float x, float y);
  bool CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
  // Closes the sub-path (a line back to its first point unless it ends
  // there already); afterwards there is no current point.
  bool Close();

  // The path of a platform path's points: the first point moves, then
  // each point by its type (a Bezier point takes the next two with it),
  // and a point that closes the figure closes the sub-path.
  static CGeomPath FromPlatformPath(const CPdfiumPathData& path);

  size_t Size() const { return points_.size(); }
  const Point& GetPoint(size_t index) const { return points_[index]; }
  uint8_t GetFlags(size_t index) const { return flags_[index]; }
  bool HasCurrentPoint() const { return current_ < points_.size(); }

 private:
  void Append(float x, float y, uint8_t flags);

  std::vector<Point> points_;
  std::vector<uint8_t> flags_;
  // The first point of the open sub-path; Size() when there is none.
  size_t current_ = 0;
};
