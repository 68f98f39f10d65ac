#pragma once

#include <vector>

#include "platform/raster/affine_matrix.h"

namespace raster {

// One element of a path: a move, a line or a cubic curve to the last
// point of pts (curves use all three), or a close of the current subpath.
struct PathElement {
  enum Kind { kMoveTo, kLineTo, kCurveTo, kClose };
  Kind kind;
  Point pts[3];
};

// A path in double precision, built as a host platform's mutable path is.
class Path {
 public:
  void MoveTo(double x, double y);
  // A line from the current point; starts a subpath at (x, y) when there is none.
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void Close();
  // A closed rectangle subpath: (x, y), (x + w, y), (x + w, y + h), (x, y + h).
  void AddRect(double x, double y, double width, double height);

  // A copy with every point mapped by the matrix.
  Path Transformed(const AffineMatrix& matrix) const;

  bool IsEmpty() const { return elements_.empty(); }
  const std::vector<PathElement>& Elements() const { return elements_; }

 private:
  std::vector<PathElement> elements_;
  bool has_current_ = false;
};

}  // namespace raster
