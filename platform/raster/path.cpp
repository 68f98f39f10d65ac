#include "platform/raster/path.h"

namespace raster {

void Path::MoveTo(double x, double y) {
  elements_.push_back({PathElement::kMoveTo, {{x, y}, {}, {}}});
  has_current_ = true;
}

void Path::LineTo(double x, double y) {
  if (!has_current_) {
    MoveTo(x, y);
    return;
  }
  elements_.push_back({PathElement::kLineTo, {{x, y}, {}, {}}});
}

void Path::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!has_current_) MoveTo(x1, y1);
  elements_.push_back({PathElement::kCurveTo, {{x1, y1}, {x2, y2}, {x3, y3}}});
}

void Path::Close() {
  if (!has_current_) return;
  elements_.push_back({PathElement::kClose, {}});
}

void Path::AddRect(double x, double y, double width, double height) {
  MoveTo(x, y);
  LineTo(x + width, y);
  LineTo(x + width, y + height);
  LineTo(x, y + height);
  Close();
}

Path Path::Transformed(const AffineMatrix& matrix) const {
  Path out = *this;
  for (PathElement& e : out.elements_) {
    int n = e.kind == PathElement::kCurveTo ? 3 : (e.kind == PathElement::kClose ? 0 : 1);
    for (int i = 0; i < n; ++i) e.pts[i] = matrix.Apply(e.pts[i]);
  }
  return out;
}

}  // namespace raster
