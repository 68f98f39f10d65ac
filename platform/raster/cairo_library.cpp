#include "platform/raster/cairo_library.h"

#include <cairo.h>

#include <type_traits>

#include "platform/sysbase/shared_library.h"

namespace raster {
namespace {

sysbase::SharedLibrary& Cairo() {
  static sysbase::SharedLibrary library("libcairo.so.2");
  return library;
}

// What a call answers when cairo is missing: a failure status, else zero.
template <typename Result>
Result Unavailable() {
  if constexpr (std::is_same_v<Result, cairo_status_t>) {
    return CAIRO_STATUS_NO_MEMORY;
  } else if constexpr (!std::is_void_v<Result>) {
    return Result{};
  }
}

}  // namespace

bool CairoLibrary::Available() { return Cairo().Available(); }

void* CairoLibrary::Function(const char* name) { return Cairo().Function(name); }

bool CairoLibrary::Opened() { return Cairo().Opened(); }

}  // namespace raster

// The cairo functions this library calls, each looking its target up once.
#define CAIRO_FORWARD(Result, name, parameters, arguments)                                                        \
  Result name parameters {                                                                                        \
    static const auto cairoFunction = reinterpret_cast<decltype(&::name)>(raster::CairoLibrary::Function(#name)); \
    if (!cairoFunction) return raster::Unavailable<Result>();                                                     \
    return cairoFunction arguments;                                                                               \
  }

CAIRO_FORWARD(void, cairo_clip, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_clip_extents, (cairo_t * cr, double* x1, double* y1, double* x2, double* y2),
              (cr, x1, y1, x2, y2))
CAIRO_FORWARD(void, cairo_close_path, (cairo_t * cr), (cr))
CAIRO_FORWARD(cairo_rectangle_list_t*, cairo_copy_clip_rectangle_list, (cairo_t * cr), (cr))
CAIRO_FORWARD(cairo_t*, cairo_create, (cairo_surface_t * target), (target))
CAIRO_FORWARD(void, cairo_curve_to, (cairo_t * cr, double x1, double y1, double x2, double y2, double x3, double y3),
              (cr, x1, y1, x2, y2, x3, y3))
CAIRO_FORWARD(void, cairo_destroy, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_fill, (cairo_t * cr), (cr))
CAIRO_FORWARD(int, cairo_format_stride_for_width, (cairo_format_t format, int width), (format, width))
CAIRO_FORWARD(void, cairo_get_matrix, (cairo_t * cr, cairo_matrix_t* matrix), (cr, matrix))
CAIRO_FORWARD(cairo_surface_t*, cairo_get_target, (cairo_t * cr), (cr))
CAIRO_FORWARD(cairo_bool_t, cairo_has_current_point, (cairo_t * cr), (cr))
CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create, (cairo_format_t format, int width, int height),
              (format, width, height))
CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create_for_data,
              (unsigned char* data, cairo_format_t format, int width, int height, int stride),
              (data, format, width, height, stride))
CAIRO_FORWARD(unsigned char*, cairo_image_surface_get_data, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(cairo_format_t, cairo_image_surface_get_format, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(int, cairo_image_surface_get_height, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(int, cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(int, cairo_image_surface_get_width, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
CAIRO_FORWARD(void, cairo_mask, (cairo_t * cr, cairo_pattern_t* pattern), (cr, pattern))
CAIRO_FORWARD(void, cairo_mask_surface, (cairo_t * cr, cairo_surface_t* surface, double surface_x, double surface_y),
              (cr, surface, surface_x, surface_y))
CAIRO_FORWARD(void, cairo_matrix_init,
              (cairo_matrix_t * matrix, double xx, double yx, double xy, double yy, double x0, double y0),
              (matrix, xx, yx, xy, yy, x0, y0))
CAIRO_FORWARD(void, cairo_matrix_init_scale, (cairo_matrix_t * matrix, double sx, double sy), (matrix, sx, sy))
CAIRO_FORWARD(void, cairo_matrix_init_translate, (cairo_matrix_t * matrix, double tx, double ty), (matrix, tx, ty))
CAIRO_FORWARD(void, cairo_matrix_multiply, (cairo_matrix_t * result, const cairo_matrix_t* a, const cairo_matrix_t* b),
              (result, a, b))
CAIRO_FORWARD(void, cairo_mesh_pattern_begin_patch, (cairo_pattern_t * pattern), (pattern))
CAIRO_FORWARD(void, cairo_mesh_pattern_curve_to,
              (cairo_pattern_t * pattern, double x1, double y1, double x2, double y2, double x3, double y3),
              (pattern, x1, y1, x2, y2, x3, y3))
CAIRO_FORWARD(void, cairo_mesh_pattern_end_patch, (cairo_pattern_t * pattern), (pattern))
CAIRO_FORWARD(void, cairo_mesh_pattern_line_to, (cairo_pattern_t * pattern, double x, double y), (pattern, x, y))
CAIRO_FORWARD(void, cairo_mesh_pattern_move_to, (cairo_pattern_t * pattern, double x, double y), (pattern, x, y))
CAIRO_FORWARD(void, cairo_mesh_pattern_set_control_point,
              (cairo_pattern_t * pattern, unsigned int point_num, double x, double y), (pattern, point_num, x, y))
CAIRO_FORWARD(void, cairo_mesh_pattern_set_corner_color_rgb,
              (cairo_pattern_t * pattern, unsigned int corner_num, double red, double green, double blue),
              (pattern, corner_num, red, green, blue))
CAIRO_FORWARD(void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
CAIRO_FORWARD(void, cairo_new_path, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_paint, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_paint_with_alpha, (cairo_t * cr, double alpha), (cr, alpha))
CAIRO_FORWARD(void, cairo_pattern_add_color_stop_rgb,
              (cairo_pattern_t * pattern, double offset, double red, double green, double blue),
              (pattern, offset, red, green, blue))
CAIRO_FORWARD(cairo_pattern_t*, cairo_pattern_create_for_surface, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(cairo_pattern_t*, cairo_pattern_create_linear, (double x0, double y0, double x1, double y1),
              (x0, y0, x1, y1))
CAIRO_FORWARD(cairo_pattern_t*, cairo_pattern_create_mesh, (void), ())
CAIRO_FORWARD(cairo_pattern_t*, cairo_pattern_create_radial,
              (double cx0, double cy0, double radius0, double cx1, double cy1, double radius1),
              (cx0, cy0, radius0, cx1, cy1, radius1))
CAIRO_FORWARD(void, cairo_pattern_destroy, (cairo_pattern_t * pattern), (pattern))
CAIRO_FORWARD(void, cairo_pattern_set_extend, (cairo_pattern_t * pattern, cairo_extend_t extend), (pattern, extend))
CAIRO_FORWARD(void, cairo_pattern_set_filter, (cairo_pattern_t * pattern, cairo_filter_t filter), (pattern, filter))
CAIRO_FORWARD(void, cairo_pattern_set_matrix, (cairo_pattern_t * pattern, const cairo_matrix_t* matrix),
              (pattern, matrix))
CAIRO_FORWARD(cairo_status_t, cairo_pattern_status, (cairo_pattern_t * pattern), (pattern))
CAIRO_FORWARD(void, cairo_rectangle, (cairo_t * cr, double x, double y, double width, double height),
              (cr, x, y, width, height))
CAIRO_FORWARD(void, cairo_rectangle_list_destroy, (cairo_rectangle_list_t * rectangle_list), (rectangle_list))
CAIRO_FORWARD(cairo_t*, cairo_reference, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_restore, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_save, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_set_antialias, (cairo_t * cr, cairo_antialias_t antialias), (cr, antialias))
CAIRO_FORWARD(void, cairo_set_dash, (cairo_t * cr, const double* dashes, int num_dashes, double offset),
              (cr, dashes, num_dashes, offset))
CAIRO_FORWARD(void, cairo_set_fill_rule, (cairo_t * cr, cairo_fill_rule_t fill_rule), (cr, fill_rule))
CAIRO_FORWARD(void, cairo_set_line_cap, (cairo_t * cr, cairo_line_cap_t line_cap), (cr, line_cap))
CAIRO_FORWARD(void, cairo_set_line_join, (cairo_t * cr, cairo_line_join_t line_join), (cr, line_join))
CAIRO_FORWARD(void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
CAIRO_FORWARD(void, cairo_set_matrix, (cairo_t * cr, const cairo_matrix_t* matrix), (cr, matrix))
CAIRO_FORWARD(void, cairo_set_miter_limit, (cairo_t * cr, double limit), (cr, limit))
CAIRO_FORWARD(void, cairo_set_operator, (cairo_t * cr, cairo_operator_t op), (cr, op))
CAIRO_FORWARD(void, cairo_set_source, (cairo_t * cr, cairo_pattern_t* source), (cr, source))
CAIRO_FORWARD(void, cairo_set_source_rgba, (cairo_t * cr, double red, double green, double blue, double alpha),
              (cr, red, green, blue, alpha))
CAIRO_FORWARD(void, cairo_set_source_surface, (cairo_t * cr, cairo_surface_t* surface, double x, double y),
              (cr, surface, x, y))
CAIRO_FORWARD(cairo_status_t, cairo_status, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_stroke, (cairo_t * cr), (cr))
CAIRO_FORWARD(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(void, cairo_surface_finish, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(cairo_surface_type_t, cairo_surface_get_type, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(cairo_surface_t*, cairo_surface_reference, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(void, cairo_surface_mark_dirty, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
CAIRO_FORWARD(void, cairo_translate, (cairo_t * cr, double tx, double ty), (cr, tx, ty))

#undef CAIRO_FORWARD
