#include "platform/pdf/render/cairo_path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pdf/render/render_limits.h"

PdfiumDeviceMatrix PdfiumDeviceMatrix::Then(const PdfiumDeviceMatrix& n) const {
  return {a * n.a + b * n.c,     a * n.b + b * n.d,     c * n.a + d * n.c,
          c * n.b + d * n.d,     e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
}

bool PdfiumDeviceMatrix::IsInvertible() const {
  for (double v : {a, b, c, d, e, f})
    if (!std::isfinite(v)) return false;
  const double det = Determinant();
  const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  return scale > 0 && std::fabs(det) > 1e-12 * scale * scale && std::isfinite(1.0 / det);
}

PdfiumDeviceMatrix PdfiumDeviceMatrix::Inverse() const {
  if (!IsInvertible()) return {};
  const double det = Determinant();
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(e * ia + f * ic), -(e * ib + f * id)};
}

namespace {

constexpr double kLimit = pdfium_render_limits::kMaxDeviceCoordinate;

template <typename Point>
bool AppendPoints(cairo_t* cr, std::span<const Point> points, const PdfiumDeviceMatrix* matrix) {
  // Map everything first so that a non-finite point leaves the path alone.
  std::vector<double> xy(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    double x = points[i].x, y = points[i].y;
    if (matrix) matrix->Map(x, y, &x, &y);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    xy[i * 2] = std::clamp(x, -kLimit, kLimit);
    xy[i * 2 + 1] = std::clamp(y, -kLimit, kLimit);
  }
  bool open = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const uint8_t kind = points[i].flags & 6;
    const double x = xy[i * 2], y = xy[i * 2 + 1];
    if (kind == 6 || !open) {
      cairo_move_to(cr, x, y);
      open = true;
    } else if (kind == 4 && i + 2 < points.size()) {
      cairo_curve_to(cr, x, y, xy[i * 2 + 2], xy[i * 2 + 3], xy[i * 2 + 4], xy[i * 2 + 5]);
      i += 2;
    } else {
      cairo_line_to(cr, x, y);
    }
    // After a close the current point is the figure's start, as in PDF,
    // so a following line continues from there.
    if (points[i].flags & 1) cairo_close_path(cr);
  }
  return true;
}

}  // namespace

bool PdfiumCairoAppendPath(cairo_t* cr, std::span<const CPdfiumPathPoint> points, const PdfiumDeviceMatrix* matrix) {
  return AppendPoints(cr, points, matrix);
}

bool PdfiumCairoAppendGlyph(cairo_t* cr, std::span<const PdfiumGlyphPoint> points, const PdfiumDeviceMatrix& matrix) {
  return AppendPoints(cr, points, &matrix);
}
