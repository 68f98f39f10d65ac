#include "platform/pdf/render/pdfium_cairo_driver.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/render/cairo_bitmap_surface.h"
#include "platform/pdf/render/cairo_shading.h"
#include "platform/pdf/render/pdfium_glyph_cache.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/render_limits.h"

namespace {

cairo_operator_t OperatorFor(PdfiumBlendMode mode) {
  switch (mode) {
    case PdfiumBlendMode::kMultiply: return CAIRO_OPERATOR_MULTIPLY;
    case PdfiumBlendMode::kScreen: return CAIRO_OPERATOR_SCREEN;
    case PdfiumBlendMode::kOverlay: return CAIRO_OPERATOR_OVERLAY;
    case PdfiumBlendMode::kDarken: return CAIRO_OPERATOR_DARKEN;
    case PdfiumBlendMode::kLighten: return CAIRO_OPERATOR_LIGHTEN;
    case PdfiumBlendMode::kColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case PdfiumBlendMode::kColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case PdfiumBlendMode::kHardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case PdfiumBlendMode::kSoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case PdfiumBlendMode::kDifference: return CAIRO_OPERATOR_DIFFERENCE;
    case PdfiumBlendMode::kExclusion: return CAIRO_OPERATOR_EXCLUSION;
    case PdfiumBlendMode::kHue: return CAIRO_OPERATOR_HSL_HUE;
    case PdfiumBlendMode::kSaturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case PdfiumBlendMode::kColor: return CAIRO_OPERATOR_HSL_COLOR;
    case PdfiumBlendMode::kLuminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    default: return CAIRO_OPERATOR_OVER;
  }
}

void SetColor(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

bool IsFinite(const PdfiumDeviceMatrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.e, m.f})
    if (!std::isfinite(v)) return false;
  return true;
}

// Scale of a matrix's linear part for widths: the geometric mean of its
// axes, or the longer axis when it is singular.
double WidthScale(const PdfiumDeviceMatrix& m) {
  const double det = std::sqrt(std::fabs(m.Determinant()));
  if (det > 1e-9) return det;
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Pixel hinting of thin lines and rules, as viewers do: a path that runs
// only along the axes is moved so that its strokes (or the edges of its
// rectangle) fall on whole pixels. Returns the adjusted device points.
std::vector<CPdfiumPathPoint> MapPoints(const CPdfiumPathData& path, const PdfiumDeviceMatrix& m) {
  std::vector<CPdfiumPathPoint> out(path.GetPoints());
  for (auto& p : out) {
    double x, y;
    m.Map(p.x, p.y, &x, &y);
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
  }
  return out;
}

bool AxisAligned(const std::vector<CPdfiumPathPoint>& pts) {
  if (pts.size() < 2) return false;
  for (size_t i = 1; i < pts.size(); ++i) {
    if (!pts[i].IsType(PdfiumPathPointType::kLineTo) && !pts[i].IsType(PdfiumPathPointType::kMoveTo)) return false;
    if (pts[i].IsType(PdfiumPathPointType::kLineTo)) {
      if (std::fabs(pts[i].x - pts[i - 1].x) > 0.01f && std::fabs(pts[i].y - pts[i - 1].y) > 0.01f) return false;
    }
  }
  return true;
}

// Moves an axis-aligned stroke of `width` device pixels across its
// direction so that it covers whole pixels: horizontal segments move in y,
// vertical ones in x.
void SnapStroke(std::vector<CPdfiumPathPoint>* pts, double width) {
  const bool odd = static_cast<int>(std::lround(std::max(width, 1.0))) % 2 == 1;
  auto snap = [odd](float v) { return static_cast<float>(odd ? std::floor(v) + 0.5 : std::round(v)); };
  std::vector<uint8_t> axes(pts->size(), 0);  // bit 1: snap x, bit 2: snap y
  size_t figureStart = 0;
  auto mark = [&](size_t a, size_t b) {
    const CPdfiumPathPoint& p = (*pts)[a];
    const CPdfiumPathPoint& q = (*pts)[b];
    const uint8_t bit = std::fabs(p.y - q.y) <= 0.01f ? 2 : 1;
    axes[a] |= bit;
    axes[b] |= bit;
  };
  for (size_t i = 0; i < pts->size(); ++i) {
    if ((*pts)[i].IsType(PdfiumPathPointType::kMoveTo)) figureStart = i;
    else if (i > 0) mark(i - 1, i);
    if ((*pts)[i].IsClosing() && i != figureStart) mark(i, figureStart);
  }
  for (size_t i = 0; i < pts->size(); ++i) {
    if (axes[i] & 1) (*pts)[i].x = snap((*pts)[i].x);
    if (axes[i] & 2) (*pts)[i].y = snap((*pts)[i].y);
  }
}

// Moves the edges of an axis-aligned filled rectangle to whole pixels,
// keeping at least one pixel in each direction.
void SnapRect(std::vector<CPdfiumPathPoint>* pts) {
  float minX = pts->front().x, maxX = minX, minY = pts->front().y, maxY = minY;
  for (const auto& p : *pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  auto snap = [](float lo, float hi, float* newLo, float* newHi) {
    float l = std::round(lo), h = std::round(hi);
    if (h <= l) {
      l = std::floor((lo + hi) / 2);
      h = l + 1;
    }
    *newLo = l;
    *newHi = h;
  };
  float l, r, b, t;
  snap(minX, maxX, &l, &r);
  snap(minY, maxY, &b, &t);
  for (auto& p : *pts) {
    p.x = p.x <= (minX + maxX) / 2 ? l : r;
    p.y = p.y <= (minY + maxY) / 2 ? b : t;
  }
}

// Valid cairo dash lengths scaled by `scale`; empty for a solid line.
std::vector<double> DashLengths(const CPdfiumGraphState& state, double scale, double* offset) {
  std::vector<double> dashes;
  double sum = 0;
  for (float v : state.GetDashArray()) {
    if (!(v >= 0) || !std::isfinite(v)) return {};
    dashes.push_back(v * scale);
    sum += v * scale;
  }
  if (!(sum > 1e-6) || !std::isfinite(sum)) return {};
  *offset = std::isfinite(state.GetDashPhase()) ? state.GetDashPhase() * scale : 0.0;
  return dashes;
}

cairo_filter_t FilterFor(uint32_t flags, double scaleX, double scaleY) {
  if (flags & pdfium_image_flags::kNoSmoothing) return CAIRO_FILTER_NEAREST;
  const double scale = std::min(std::fabs(scaleX), std::fabs(scaleY));
  if (scale < 1.0) return CAIRO_FILTER_GOOD;
  if ((flags & pdfium_image_flags::kInterpolate) || scale < 4.0) return CAIRO_FILTER_BILINEAR;
  return CAIRO_FILTER_NEAREST;
}

// Whether every pixel of an ARGB32 image surface is opaque (a palette
// may carry transparent colours).
bool Opaque(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return false;
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint32_t all = 0xFF000000u;
    for (int x = 0; x < w; ++x) all &= row[x];
    if ((all & 0xFF000000u) != 0xFF000000u) return false;
  }
  return true;
}

// Strokes past kLongStroke points are drawn in pieces of kStrokePiece points.
// Cairo's scan converter sorts every edge crossing a row against the others,
// so one stroke of a million crossing segments ran past five minutes; in
// pieces it takes seconds. An undashed opaque stroke looks the same either
// way, but for the joins where it was cut and antialiased edges where
// pieces cross; where pieces of a translucent stroke overlap they are
// painted twice.
constexpr size_t kLongStroke = 16384;
constexpr size_t kStrokePiece = 16384;

// Strokes `pts` with the stroke state set on `cr`, piece by piece: each piece
// goes on from where the last one ended, and a subpath closed in a later
// piece than its start is closed by a line back to that start. The points
// are taken in `pathSpace`; the pen keeps the matrix set on `cr`.
void StrokeInPieces(cairo_t* cr, const std::vector<CPdfiumPathPoint>& pts, const cairo_matrix_t& pathSpace) {
  cairo_matrix_t pen;
  cairo_get_matrix(cr, &pen);
  auto strokePiece = [&](const std::vector<CPdfiumPathPoint>& points) {
    cairo_new_path(cr);
    cairo_set_matrix(cr, &pathSpace);
    const bool appended = PdfiumCairoAppendPath(cr, points, nullptr);
    cairo_set_matrix(cr, &pen);
    if (appended) cairo_stroke(cr);
    cairo_new_path(cr);
  };
  std::vector<CPdfiumPathPoint> piece;
  piece.reserve(kStrokePiece + 2);
  CPdfiumPathPoint start;
  bool startInPiece = true;
  size_t bezierRun = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    CPdfiumPathPoint p = pts[i];
    if (p.IsType(PdfiumPathPointType::kMoveTo)) {
      start = p;
      startInPiece = true;
    }
    bezierRun = p.IsType(PdfiumPathPointType::kBezierTo) ? bezierRun + 1 : 0;
    CPdfiumPathPoint current = p;
    if (p.IsClosing() && !startInPiece) {
      p.flags = static_cast<uint8_t>(p.flags & ~CPdfiumPathPoint::kCloseFlag);
      piece.push_back(p);
      piece.push_back(CPdfiumPathPoint(start.x, start.y, PdfiumPathPointType::kLineTo));
      current = start;
    } else {
      piece.push_back(p);
      if (p.IsClosing()) current = start;
    }
    const bool segmentEnds =
        p.IsType(PdfiumPathPointType::kLineTo) || (bezierRun > 0 && bezierRun % 3 == 0);
    if (piece.size() >= kStrokePiece && segmentEnds && i + 1 < pts.size()) {
      strokePiece(piece);
      piece.clear();
      piece.push_back(CPdfiumPathPoint(current.x, current.y, PdfiumPathPointType::kMoveTo));
      startInPiece = false;
    }
  }
  if (piece.size() > 1) strokePiece(piece);
}

// The non-empty intersections of each box of `a` with each box of `b`.
std::vector<CPdfiumIntRect> IntersectBoxes(const std::vector<CPdfiumIntRect>& a, const std::vector<CPdfiumIntRect>& b) {
  std::vector<CPdfiumIntRect> out;
  for (const CPdfiumIntRect& x : a) {
    for (const CPdfiumIntRect& y : b) {
      const CPdfiumIntRect box{std::max(x.left, y.left), std::min(x.right, y.right), std::max(x.bottom, y.bottom),
                               std::min(x.top, y.top)};
      if (box.right > box.left && box.top > box.bottom) out.push_back(box);
    }
  }
  return out;
}

// The pattern that draws `image` (its pixels in image space) through
// `toDevice`, edges padded, sampled by `filter`: the one sampling both the
// direct draw and a kept scaled form use, so that the two give the same
// pixels.
cairo_pattern_t* ImagePattern(cairo_surface_t* image, const PdfiumDeviceMatrix& toDevice, cairo_filter_t filter) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  const PdfiumDeviceMatrix inverse = toDevice.Inverse();
  cairo_matrix_t pm;
  cairo_matrix_init(&pm, inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f);
  cairo_pattern_set_matrix(pattern, &pm);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, filter);
  return pattern;
}

}  // namespace

CPdfiumCairoDriver::CPdfiumCairoDriver() : glyphs_(std::make_unique<CPdfiumGlyphCache>()) {}

CPdfiumCairoDriver::~CPdfiumCairoDriver() { End(); }

void CPdfiumCairoDriver::Begin(cairo_t* cr, int width, int height) {
  End();
  cr_ = cairo_reference(cr);
  width_ = width;
  height_ = height;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  base_ = PdfiumDeviceMatrix(m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
  cairo_save(cr_);
  saveDepth_ = 0;
}

void CPdfiumCairoDriver::End() {
  if (!cr_) return;
  while (saveDepth_ > 0) {
    cairo_restore(cr_);
    --saveDepth_;
  }
  cairo_restore(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
}

bool CPdfiumCairoDriver::Ready() const { return cr_ && cairo_status(cr_) == CAIRO_STATUS_SUCCESS; }

void CPdfiumCairoDriver::ResetMatrix() {
  cairo_matrix_t m;
  cairo_matrix_init(&m, base_.a, base_.b, base_.c, base_.d, base_.e, base_.f);
  cairo_set_matrix(cr_, &m);
}

uint32_t CPdfiumCairoDriver::GetDeviceCaps() const {
  return pdfium_device_caps::kAlphaPath | pdfium_device_caps::kImages | pdfium_device_caps::kCompositing |
         pdfium_device_caps::kText;
}

bool CPdfiumCairoDriver::GetClipBox(CPdfiumIntRect* box) {
  if (!Ready() || !box) return false;
  ResetMatrix();
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  x1 = std::max(x1, 0.0);
  y1 = std::max(y1, 0.0);
  x2 = std::min(x2, static_cast<double>(width_));
  y2 = std::min(y2, static_cast<double>(height_));
  box->left = static_cast<int32_t>(std::floor(x1));
  box->bottom = static_cast<int32_t>(std::floor(y1));
  box->right = std::max(box->left, static_cast<int32_t>(std::ceil(x2)));
  box->top = std::max(box->bottom, static_cast<int32_t>(std::ceil(y2)));
  return true;
}

void CPdfiumCairoDriver::SaveState() {
  if (!cr_) return;
  cairo_save(cr_);
  ++saveDepth_;
}

void CPdfiumCairoDriver::RestoreState(bool keepSaved) {
  if (!cr_ || saveDepth_ == 0) return;
  cairo_restore(cr_);
  --saveDepth_;
  if (keepSaved) SaveState();
}

bool CPdfiumCairoDriver::SetClipPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                                     int fillMode) {
  if (!Ready()) return false;
  ResetMatrix();
  cairo_new_path(cr_);
  const PdfiumDeviceMatrix m = objectToDevice ? PdfiumDeviceMatrix(*objectToDevice) : PdfiumDeviceMatrix();
  if (path && !path->IsEmpty()) {
    std::vector<CPdfiumPathPoint> pts = MapPoints(*path, m);
    CPdfiumRect rect;
    CPdfiumPathData mapped;
    mapped.GetPoints() = pts;
    // Rectangular clips on whole pixels keep cairo on its fast path.
    if (mapped.IsRect(&rect) && rect.Width() > 1 && rect.Height() > 1 &&
        std::fabs(rect.left - std::round(rect.left)) < 0.02f && std::fabs(rect.top - std::round(rect.top)) < 0.02f) {
      SnapRect(&pts);
    }
    if (!PdfiumCairoAppendPath(cr_, pts, nullptr)) cairo_new_path(cr_);
  }
  // An empty or unusable path clips everything away.
  if (!cairo_has_current_point(cr_)) cairo_rectangle(cr_, 0, 0, 0, 0);
  cairo_set_fill_rule(cr_, fillMode == 1 ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr_);
  return Ready();
}

bool CPdfiumCairoDriver::DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                                  const CPdfiumGraphState* graphState, uint32_t fillArgb, uint32_t strokeArgb,
                                  int fillMode, int alphaFlag, const void* colourTransform,
                                  PdfiumBlendMode blendType) {
  if (!Ready()) return false;
  if (!path || path->IsEmpty()) return true;
  const PdfiumDeviceMatrix m = objectToDevice ? PdfiumDeviceMatrix(*objectToDevice) : PdfiumDeviceMatrix();
  if (!IsFinite(m)) return true;
  const bool fill = (fillMode == 1 || fillMode == 2) && (fillArgb >> 24) != 0;
  const bool stroke = graphState && (strokeArgb >> 24) != 0;
  if (!fill && !stroke) return true;
  ResetMatrix();
  cairo_set_operator(cr_, OperatorFor(blendType));
  cairo_set_antialias(cr_, (alphaFlag & pdfium_path_flags::kNoAntialias) ? CAIRO_ANTIALIAS_NONE
                                                                          : CAIRO_ANTIALIAS_DEFAULT);
  std::vector<CPdfiumPathPoint> pts = MapPoints(*path, m);
  const bool axisAligned = AxisAligned(pts);
  if (fill) {
    std::vector<CPdfiumPathPoint> fillPts = pts;
    CPdfiumPathData mapped;
    mapped.GetPoints() = pts;
    CPdfiumRect rect;
    // Thin rules drawn as rectangles get whole-pixel edges, so that they
    // stay solid instead of fading into a blur.
    if (mapped.IsRect(&rect) && (rect.Width() < 3 || rect.Height() < 3)) SnapRect(&fillPts);
    cairo_new_path(cr_);
    if (PdfiumCairoAppendPath(cr_, fillPts, nullptr)) {
      SetColor(cr_, fillArgb);
      cairo_set_fill_rule(cr_, fillMode == 1 ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr_);
    }
  }
  if (stroke) {
    const PdfiumDeviceMatrix linear(m.a, m.b, m.c, m.d, 0, 0);
    const double width = graphState->GetLineWidth();
    const double scale = WidthScale(linear);
    const double deviceWidth = std::fabs(width) * scale;
    const bool hairline = !(deviceWidth >= 1.0) || !linear.IsInvertible();
    if (axisAligned && deviceWidth < 4.0) SnapStroke(&pts, hairline ? 1.0 : deviceWidth);
    cairo_new_path(cr_);
    if (PdfiumCairoAppendPath(cr_, pts, nullptr)) {
      double dashOffset = 0;
      std::vector<double> dashes;
      if (hairline) {
        // Strokes thinner than a pixel are drawn one pixel wide.
        cairo_set_line_width(cr_, 1.0);
        dashes = DashLengths(*graphState, scale, &dashOffset);
      } else {
        const PdfiumDeviceMatrix pen = linear.Then(base_);
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, pen.a, pen.b, pen.c, pen.d, base_.e, base_.f);
        cairo_set_matrix(cr_, &cm);
        cairo_set_line_width(cr_, std::fabs(width));
        dashes = DashLengths(*graphState, 1.0, &dashOffset);
      }
      cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), dashOffset);
      switch (graphState->GetLineCap()) {
        case PdfiumLineCap::kRound: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND); break;
        case PdfiumLineCap::kSquare: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE); break;
        default: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT); break;
      }
      switch (graphState->GetLineJoin()) {
        case PdfiumLineJoin::kRound: cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND); break;
        case PdfiumLineJoin::kBevel: cairo_set_line_join(cr_, CAIRO_LINE_JOIN_BEVEL); break;
        default: cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER); break;
      }
      const double miter = graphState->GetMiterLimit();
      cairo_set_miter_limit(cr_, std::isfinite(miter) ? std::max(miter, 1.0) : 10.0);
      SetColor(cr_, strokeArgb);
      if (pts.size() > kLongStroke && dashes.empty()) {
        cairo_matrix_t pathSpace;
        cairo_matrix_init(&pathSpace, base_.a, base_.b, base_.c, base_.d, base_.e, base_.f);
        StrokeInPieces(cr_, pts, pathSpace);
      } else {
        cairo_stroke(cr_);
      }
      cairo_set_dash(cr_, nullptr, 0, 0);
    }
  }
  cairo_new_path(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
  return Ready();
}

bool CPdfiumCairoDriver::FillRect(const CPdfiumIntRect& rect, uint32_t fillArgb, PdfiumBlendMode blendType) {
  if (!Ready()) return false;
  ResetMatrix();
  cairo_set_operator(cr_, OperatorFor(blendType));
  SetColor(cr_, fillArgb);
  cairo_rectangle(cr_, rect.left, std::min(rect.bottom, rect.top), static_cast<double>(rect.Width()),
                  std::fabs(static_cast<double>(rect.Height())));
  cairo_fill(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  return Ready();
}

bool CPdfiumCairoDriver::SetDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, const CPdfiumIntRect& srcRect, int left,
                                   int top, PdfiumBlendMode blendType) {
  if (!Ready()) return false;
  if (!bitmap) return true;
  cairo_surface_t* surface = PdfiumCreateSurfaceFromBitmap(*bitmap);
  if (!surface) return false;
  ResetMatrix();
  cairo_save(cr_);
  const int rows = std::abs(static_cast<int>(srcRect.Height()));
  const int firstRow = std::min(srcRect.bottom, srcRect.top);
  cairo_rectangle(cr_, left, top, static_cast<double>(srcRect.Width()), rows);
  cairo_clip(cr_);
  cairo_set_operator(cr_, OperatorFor(blendType));
  if (bitmap->IsMask()) {
    SetColor(cr_, argb);
    cairo_mask_surface(cr_, surface, left - srcRect.left, top - firstRow);
  } else {
    cairo_set_source_surface(cr_, surface, left - srcRect.left, top - firstRow);
    cairo_paint(cr_);
  }
  cairo_restore(cr_);
  cairo_surface_destroy(surface);
  return Ready();
}

bool CPdfiumCairoDriver::StretchDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int destLeft, int destTop,
                                       int destWidth, int destHeight, uint32_t flags, PdfiumBlendMode blendType) {
  if (!bitmap) return Ready();
  if (destWidth == 0 || destHeight == 0) return Ready();
  // A unit square mapped onto the destination, first row at the top.
  const CPdfiumMatrix m(static_cast<float>(destWidth), 0, 0, static_cast<float>(-destHeight),
                        static_cast<float>(destLeft), static_cast<float>(destTop + destHeight));
  return StartDIBits(bitmap, 255, argb, m, flags, nullptr, blendType);
}

bool CPdfiumCairoDriver::StartDIBits(const CPdfiumBitmap* bitmap, int alpha, uint32_t argb,
                                     const CPdfiumMatrix& imageToDevice, uint32_t flags,
                                     std::unique_ptr<IPdfiumImageDrawing>* drawing, PdfiumBlendMode blendType,
                                     const PdfiumImageSource* source) {
  if (drawing) drawing->reset();
  if (!Ready()) return false;
  if (!bitmap || alpha <= 0) return true;
  const double w = bitmap->GetWidth(), h = bitmap->GetHeight();
  // Image pixels to the unit square (first row at the top), then to the device.
  const PdfiumDeviceMatrix toDevice = PdfiumDeviceMatrix(1.0 / w, 0, 0, -1.0 / h, 0, 1)
                                          .Then(PdfiumDeviceMatrix(imageToDevice));
  if (!toDevice.IsInvertible()) return true;
  const double scaleX = std::hypot(toDevice.a, toDevice.b), scaleY = std::hypot(toDevice.c, toDevice.d);
  const cairo_filter_t filter = FilterFor(flags, scaleX, scaleY);
  // The image's parallelogram on the device, and its box in whole pixels.
  double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  double left = 0, right = 0, top = 0, bottom = 0;
  for (int i = 0; i < 4; ++i) {
    double x, y;
    toDevice.Map(corners[i][0], corners[i][1], &x, &y);
    x = std::clamp(x, -pdfium_render_limits::kMaxDeviceCoordinate, pdfium_render_limits::kMaxDeviceCoordinate);
    y = std::clamp(y, -pdfium_render_limits::kMaxDeviceCoordinate, pdfium_render_limits::kMaxDeviceCoordinate);
    corners[i][0] = x;
    corners[i][1] = y;
    left = i == 0 ? x : std::min(left, x);
    right = i == 0 ? x : std::max(right, x);
    top = i == 0 ? y : std::min(top, y);
    bottom = i == 0 ? y : std::max(bottom, y);
  }
  std::shared_ptr<void> form;
  int formLeft = 0, formTop = 0;
  if (source && source->cache && filter == CAIRO_FILTER_GOOD) {
    const CPdfiumIntRect box{static_cast<int32_t>(std::floor(left)), static_cast<int32_t>(std::ceil(right)),
                             static_cast<int32_t>(std::floor(top)), static_cast<int32_t>(std::ceil(bottom))};
    form = DrawnForm(*bitmap, toDevice, box, *source);
    formLeft = box.left;
    formTop = box.bottom;
  }
  cairo_surface_t* surface = form ? nullptr : PdfiumCreateSurfaceFromBitmap(*bitmap);
  if (!form && !surface) return false;
  ResetMatrix();
  cairo_save(cr_);
  // Clip to the image's parallelogram so that padded edges stay inside.
  cairo_new_path(cr_);
  for (int i = 0; i < 4; ++i) {
    if (i == 0)
      cairo_move_to(cr_, corners[i][0], corners[i][1]);
    else
      cairo_line_to(cr_, corners[i][0], corners[i][1]);
  }
  cairo_close_path(cr_);
  cairo_clip(cr_);
  cairo_pattern_t* pattern = nullptr;
  if (form) {
    // The kept form lies on whole device pixels: copied at 1:1.
    pattern = cairo_pattern_create_for_surface(static_cast<cairo_surface_t*>(form.get()));
    cairo_matrix_t pm;
    cairo_matrix_init_translate(&pm, -formLeft, -formTop);
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  } else {
    pattern = ImagePattern(surface, toDevice, filter);
  }
  cairo_set_operator(cr_, OperatorFor(blendType));
  if (bitmap->IsMask()) {
    SetColor(cr_, (argb & 0x00FFFFFF) | (static_cast<uint32_t>((argb >> 24) * std::min(alpha, 255) / 255) << 24));
    cairo_mask(cr_, pattern);
  } else {
    cairo_set_source(cr_, pattern);
    if (alpha >= 255)
      cairo_paint(cr_);
    else
      cairo_paint_with_alpha(cr_, alpha / 255.0);
  }
  cairo_pattern_destroy(pattern);
  cairo_restore(cr_);
  if (surface) cairo_surface_destroy(surface);
  return Ready();
}

std::shared_ptr<void> CPdfiumCairoDriver::DrawnForm(const CPdfiumBitmap& bitmap, const PdfiumDeviceMatrix& toDevice,
                                                    const CPdfiumIntRect& box, const PdfiumImageSource& source) {
  // Only for opaque images, on an image surface in device space, with the
  // box inside the clip: the form is then drawn exactly as the image would
  // be drawn there.
  if (!directSurface_ || bitmap.IsMask() || bitmap.GetAlphaMask() || bitmap.GetFormat() == pdfium_bitmap_format::kArgb)
    return nullptr;
  if (!(base_.a == 1 && base_.b == 0 && base_.c == 0 && base_.d == 1 && base_.e == 0 && base_.f == 0)) return nullptr;
  const cairo_format_t format = cairo_image_surface_get_format(directSurface_);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return nullptr;
  if (box.left < 0 || box.bottom < 0 || box.right > width_ || box.top > height_) return nullptr;
  const int formWidth = box.right - box.left, formHeight = box.top - box.bottom;
  if (formWidth <= 0 || formHeight <= 0) return nullptr;
  const size_t rowBytes = static_cast<size_t>(formWidth) * 4;
  const size_t bytes = rowBytes * static_cast<size_t>(formHeight);
  if (bytes > pdfium_render_limits::kMaxDrawnFormBytes / 4) return nullptr;
  // The box must lie within the clip's extents: a draw of the image itself
  // then samples it over the box alone, as the form was made.
  ResetMatrix();
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  if (x1 > box.left || y1 > box.bottom || x2 < box.right || y2 < box.top) return nullptr;
  // The image's content key, then the matrix bit for bit.
  std::string key = source.key;
  key.push_back('F');
  for (double v : {toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.e, toDevice.f})
    key.append(reinterpret_cast<const char*>(&v), sizeof(v));
  if (std::shared_ptr<void> kept = source.cache->FindDrawnForm(key)) return kept;

  cairo_surface_t* image = PdfiumCreateSurfaceFromBitmap(bitmap);
  if (!image) return nullptr;
  if (!Opaque(image)) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  // Opaque ARGB, as the image's own surface is: cairo composites both alike.
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, formWidth, formHeight);
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(target);
    cairo_surface_destroy(image);
    return nullptr;
  }
  // The device's pixels of the box are set aside, the image is drawn over
  // them alone (as it would be drawn there, without the page behind), its
  // pixels become the form and the device's pixels are put back.
  cairo_surface_flush(directSurface_);
  uint8_t* device = cairo_image_surface_get_data(directSurface_);
  const int deviceStride = cairo_image_surface_get_stride(directSurface_);
  uint8_t* formData = cairo_image_surface_get_data(target);
  const int formStride = cairo_image_surface_get_stride(target);
  if (!device || !formData) {
    cairo_surface_destroy(target);
    cairo_surface_destroy(image);
    return nullptr;
  }
  auto deviceRow = [&](int y) { return device + static_cast<size_t>(box.bottom + y) * deviceStride + box.left * 4; };
  std::vector<uint8_t> saved(bytes);
  for (int y = 0; y < formHeight; ++y) std::memcpy(saved.data() + y * rowBytes, deviceRow(y), rowBytes);
  cairo_t* cr = cairo_create(directSurface_);
  cairo_rectangle(cr, box.left, box.bottom, formWidth, formHeight);
  cairo_clip(cr);
  cairo_pattern_t* pattern = ImagePattern(image, toDevice, CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  cairo_surface_flush(directSurface_);
  for (int y = 0; y < formHeight; ++y) {
    uint32_t* formRow = reinterpret_cast<uint32_t*>(formData + static_cast<size_t>(y) * formStride);
    const uint32_t* drawnRow = reinterpret_cast<const uint32_t*>(deviceRow(y));
    for (int x = 0; x < formWidth; ++x) formRow[x] = drawnRow[x] | 0xFF000000u;
    std::memcpy(deviceRow(y), saved.data() + y * rowBytes, rowBytes);
  }
  cairo_surface_mark_dirty(directSurface_);
  cairo_surface_mark_dirty(target);
  if (!drawn) {
    cairo_surface_destroy(target);
    return nullptr;
  }
  std::shared_ptr<void> form(target,
                             [](void* surface) { cairo_surface_destroy(static_cast<cairo_surface_t*>(surface)); });
  source.cache->KeepDrawnForm(key, form, bytes);
  return form;
}

void CPdfiumCairoDriver::LimitTextTo(std::vector<CPdfiumIntRect> boxes) {
  textLimited_ = true;
  textBoxes_ = std::move(boxes);
}

bool CPdfiumCairoDriver::DrawDeviceText(std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font,
                                        const CPdfiumMatrix& textToDevice, float fontSize, uint32_t fillArgb,
                                        PdfiumBlendMode blendType) {
  if (!Ready()) return false;
  if (!font || glyphs.empty() || (fillArgb >> 24) == 0) return true;
  ResetMatrix();
  cairo_set_operator(cr_, OperatorFor(blendType));
  SetColor(cr_, fillArgb);
  // On an image surface in device space with a rectangular clip, glyph
  // masks are blended into the pixels directly: far cheaper than one
  // cairo mask operation per glyph.
  CPdfiumGlyphCache::DirectTarget direct;
  bool useDirect = false;
  if (directSurface_ && blendType == PdfiumBlendMode::kNormal) {
    cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(cr_);
    if (rects->status == CAIRO_STATUS_SUCCESS) {
      useDirect = true;
      for (int i = 0; i < rects->num_rectangles; ++i) {
        const cairo_rectangle_t& r = rects->rectangles[i];
        // Only whole-pixel rectangles keep the result the same as cairo's.
        if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width) ||
            r.height != std::floor(r.height)) {
          useDirect = false;
          break;
        }
        CPdfiumIntRect box{static_cast<int32_t>(std::max(r.x, 0.0)),
                           static_cast<int32_t>(std::min(r.x + r.width, static_cast<double>(width_))),
                           static_cast<int32_t>(std::max(r.y, 0.0)),
                           static_cast<int32_t>(std::min(r.y + r.height, static_cast<double>(height_)))};
        if (box.right > box.left && box.top > box.bottom) direct.clips.push_back(box);
      }
      if (useDirect && textLimited_) direct.clips = IntersectBoxes(direct.clips, textBoxes_);
    }
    cairo_rectangle_list_destroy(rects);
  }
  // Every pixel such glyphs could reach lies outside the clips.
  if (useDirect && direct.clips.empty()) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    return Ready();
  }
  if (useDirect) {
    cairo_surface_flush(directSurface_);
    direct.data = cairo_image_surface_get_data(directSurface_);
    direct.stride = cairo_image_surface_get_stride(directSurface_);
    const uint32_t a = fillArgb >> 24;
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    direct.premultiplied = (a << 24) | (pre((fillArgb >> 16) & 0xFF) << 16) | (pre((fillArgb >> 8) & 0xFF) << 8) |
                           pre(fillArgb & 0xFF);
    useDirect = direct.data != nullptr;
  }
  CPdfiumGlyphCache* cache = CPdfiumGlyphCache::ForDocument(font->GetDocument());
  if (!cache) cache = glyphs_.get();
  const bool ok = cache->Draw(cr_, glyphs, font, textToDevice, fontSize, useDirect ? &direct : nullptr);
  if (useDirect) cairo_surface_mark_dirty(directSurface_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  return ok && Ready();
}

bool CPdfiumCairoDriver::PaintPattern(cairo_pattern_t* pattern, const CPdfiumIntRect& clip, int alpha,
                                      PdfiumBlendMode blendType) {
  if (!Ready()) return false;
  if (!pattern || cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) return false;
  ResetMatrix();
  cairo_save(cr_);
  cairo_rectangle(cr_, clip.left, std::min(clip.bottom, clip.top), static_cast<double>(clip.Width()),
                  std::fabs(static_cast<double>(clip.Height())));
  cairo_clip(cr_);
  cairo_set_operator(cr_, OperatorFor(blendType));
  cairo_set_source(cr_, pattern);
  if (alpha >= 255)
    cairo_paint(cr_);
  else
    cairo_paint_with_alpha(cr_, std::max(alpha, 0) / 255.0);
  cairo_restore(cr_);
  return Ready();
}

bool CPdfiumCairoDriver::DrawShading(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice,
                                     const CPdfiumIntRect& clip, int alpha, PdfiumBlendMode blendType) {
  if (!Ready()) return false;
  if (!shading || clip.Width() <= 0 || clip.Height() <= 0) return true;
  cairo_pattern_t* pattern = PdfiumCreateShadingPattern(*shading, shadingToDevice, clip, &gradientStops_);
  if (!pattern) return true;
  const bool ok = PaintPattern(pattern, clip, alpha, blendType);
  cairo_pattern_destroy(pattern);
  return ok;
}
