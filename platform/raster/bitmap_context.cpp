#include "platform/raster/bitmap_context.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/raster/limits.h"
#include "platform/raster/polygon_clip.h"

namespace raster {
namespace {

bool AllFinite(const Path& path, bool* far_away) {
  *far_away = false;
  for (const PathElement& e : path.Elements()) {
    int n = e.kind == PathElement::kCurveTo ? 3 : (e.kind == PathElement::kClose ? 0 : 1);
    for (int i = 0; i < n; ++i) {
      if (!std::isfinite(e.pts[i].x) || !std::isfinite(e.pts[i].y)) return false;
      if (std::fabs(e.pts[i].x) > kMaxDirectCoordinate || std::fabs(e.pts[i].y) > kMaxDirectCoordinate)
        *far_away = true;
    }
  }
  return true;
}

void AddPolygon(cairo_t* cr, const std::vector<Point>& polygon) {
  cairo_move_to(cr, polygon[0].x, polygon[0].y);
  for (size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].x, polygon[i].y);
  cairo_close_path(cr);
}

void AddElements(cairo_t* cr, const Path& path) {
  for (const PathElement& e : path.Elements()) {
    switch (e.kind) {
      case PathElement::kMoveTo: cairo_move_to(cr, e.pts[0].x, e.pts[0].y); break;
      case PathElement::kLineTo: cairo_line_to(cr, e.pts[0].x, e.pts[0].y); break;
      case PathElement::kCurveTo:
        cairo_curve_to(cr, e.pts[0].x, e.pts[0].y, e.pts[1].x, e.pts[1].y, e.pts[2].x, e.pts[2].y);
        break;
      case PathElement::kClose: cairo_close_path(cr); break;
    }
  }
}

}  // namespace

struct BitmapContext::Cairo {
  cairo_surface_t* surface;
  cairo_t* cr;
  ~Cairo() {
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
};

std::unique_ptr<BitmapContext> BitmapContext::Create(uint8_t* data, int width, int height, int bytes_per_row,
                                                     PixelLayout layout) {
  if (!data || width < 1 || height < 1 || width > kMaxContextSide || height > kMaxContextSide) return nullptr;
  if (bytes_per_row % 4 != 0 || bytes_per_row / 4 < width) return nullptr;
  cairo_format_t format = layout == PixelLayout::kPremultipliedArgb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  if (bytes_per_row % cairo_format_stride_for_width(format, 1) != 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(data, format, width, height, bytes_per_row);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  std::unique_ptr<Cairo> cairo(new (std::nothrow) Cairo{surface, cairo_create(surface)});
  if (!cairo) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo->cr;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return nullptr;
  // y up from the bottom-left corner, as the host platform's contexts are.
  cairo_matrix_t flip;
  cairo_matrix_init(&flip, 1, 0, 0, -1, 0, height);
  cairo_set_matrix(cr, &flip);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  return std::unique_ptr<BitmapContext>(new (std::nothrow) BitmapContext(std::move(cairo), width, height));
}

BitmapContext::BitmapContext(std::unique_ptr<Cairo> cairo, int width, int height)
    : cairo_(std::move(cairo)), width_(width), height_(height) {}

BitmapContext::~BitmapContext() = default;

void BitmapContext::SetFillColor(double red, double green, double blue, double alpha) {
  const double values[4] = {red, green, blue, alpha};
  for (int i = 0; i < 4; ++i) color_[i] = std::isfinite(values[i]) ? std::clamp(values[i], 0.0, 1.0) : 0.0;
}

bool BitmapContext::FillPath(const Path& path) {
  cairo_t* cr = cairo_->cr;
  bool far_away = false;
  if (!AllFinite(path, &far_away)) return false;
  cairo_new_path(cr);
  if (far_away) {
    // Points beyond cairo's fixed-point range are clipped first to a box
    // just larger than the context, which paints the same pixels.
    std::vector<std::vector<Point>> polygons;
    if (!ClipPolygonsToBox(path, Box{-2.0, -2.0, width_ + 2.0, height_ + 2.0}, &polygons)) return false;
    for (const auto& polygon : polygons) AddPolygon(cr, polygon);
  } else {
    AddElements(cr, path);
  }
  cairo_set_source_rgba(cr, color_[0], color_[1], color_[2], color_[3]);
  cairo_fill(cr);
  cairo_surface_flush(cairo_->surface);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace raster
