#include "platform/pdf/render/pdfium_bitmap_device.h"

#include <cairo.h>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/render/cairo_bitmap_surface.h"
#include "platform/pdf/render/render_limits.h"

namespace fmt = pdfium_bitmap_format;

CPdfiumBitmapDevice::CPdfiumBitmapDevice() = default;

CPdfiumBitmapDevice::~CPdfiumBitmapDevice() { Detach(); }

bool CPdfiumBitmapDevice::CanHold(const CPdfiumBitmap& bitmap) {
  if (bitmap.GetWidth() > pdfium_render_limits::kMaxSurfaceSide ||
      bitmap.GetHeight() > pdfium_render_limits::kMaxSurfaceSide) {
    return false;
  }
  switch (bitmap.GetFormat()) {
    case fmt::k8bpp:
    case fmt::k8bppAlpha:
      // Gray is written back as levels; a palette would change their meaning.
      return bitmap.GetPalette().empty();
    case fmt::kRgb:
    case fmt::kRgb32:
    case fmt::k8bppMask:
    case fmt::kRgba:
    case fmt::kArgb:
      return true;
    default:
      return false;
  }
}

void CPdfiumBitmapDevice::Detach() {
  SetDirectSurface(nullptr);
  End();
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  bitmap_ = nullptr;
  inPlace_ = false;
}

bool CPdfiumBitmapDevice::Attach(CPdfiumBitmap* bitmap) {
  Detach();
  if (!bitmap || !CanHold(*bitmap)) return false;
  const uint32_t format = bitmap->GetFormat();
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  const bool aligned = bitmap->GetPitch() % 4 == 0;
  cairo_surface_t* surface = nullptr;
  if (aligned && (format == fmt::kRgb32 || format == fmt::k8bppMask)) {
    surface = cairo_image_surface_create_for_data(bitmap->GetBuffer(),
                                                  format == fmt::kRgb32 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A8, w, h,
                                                  bitmap->GetPitch());
    inPlace_ = true;
  } else {
    const bool alpha = bitmap->HasAlpha();
    surface = cairo_image_surface_create(
        format == fmt::k8bppMask ? CAIRO_FORMAT_A8 : (alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24), w, h);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) PdfiumCopyBitmapToSurface(*bitmap, surface);
  }
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    inPlace_ = false;
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    inPlace_ = false;
    return false;
  }
  surface_ = surface;
  bitmap_ = bitmap;
  Begin(cr, w, h);
  cairo_destroy(cr);
  // An A8 surface holds no colour words to blend glyphs into.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_A8) SetDirectSurface(surface);
  return true;
}

bool CPdfiumBitmapDevice::StartRendering() { return bitmap_ && GetCairo(); }

void CPdfiumBitmapDevice::Flush() {
  if (!surface_ || !bitmap_) return;
  cairo_surface_flush(surface_);
  if (!inPlace_) PdfiumCopySurfaceToBitmap(surface_, bitmap_);
}
