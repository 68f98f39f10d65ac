#include "platform/pdf/render/cairo_bitmap_surface.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/pdf/bitmap/pdfium_bitmap.h"

namespace fmt = pdfium_bitmap_format;

namespace {

inline uint32_t Premultiply(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
  if (a == 0) return 0;
  r = (r * a + 127) / 255;
  g = (g * a + 127) / 255;
  b = (b * a + 127) / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Unpremultiplied channel values: kUnpremultiply[a][c] = c * 255 / a.
const std::array<std::array<uint8_t, 256>, 256>& UnpremultiplyTable() {
  static const auto table = [] {
    std::array<std::array<uint8_t, 256>, 256> t{};
    for (int a = 1; a < 256; ++a)
      for (int c = 0; c < 256; ++c) t[a][c] = static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
    return t;
  }();
  return table;
}

inline uint8_t Gray(uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint8_t>((299 * r + 587 * g + 114 * b) / 1000); }

bool SameSize(const CPdfiumBitmap& bitmap, cairo_surface_t* surface) {
  return cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
         cairo_image_surface_get_width(surface) == bitmap.GetWidth() &&
         cairo_image_surface_get_height(surface) == bitmap.GetHeight();
}

void BitmapRowToArgb(const CPdfiumBitmap& bitmap, int y, uint32_t* out) {
  const int w = bitmap.GetWidth();
  const uint8_t* row = bitmap.GetScanline(y);
  const uint8_t* alpha = bitmap.GetAlphaMask() ? bitmap.GetAlphaMask()->GetScanline(y) : nullptr;
  switch (bitmap.GetFormat()) {
    case fmt::kArgb:
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = row + x * 4;
        out[x] = Premultiply(p[3], p[2], p[1], p[0]);
      }
      return;
    case fmt::kRgb32:
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = row + x * 4;
        out[x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      }
      return;
    case fmt::kRgb:
    case fmt::kRgba:
      if (!alpha) {
        // Opaque pixels need no premultiplying: one loop without branches.
        for (int x = 0; x < w; ++x) {
          const uint8_t* p = row + x * 3;
          out[x] = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
        return;
      }
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = row + x * 3;
        out[x] = Premultiply(alpha[x], p[2], p[1], p[0]);
      }
      return;
    case fmt::k8bpp:
    case fmt::k8bppAlpha:
      if (bitmap.GetPalette().empty()) {
        for (int x = 0; x < w; ++x) out[x] = Premultiply(alpha ? alpha[x] : 255, row[x], row[x], row[x]);
        return;
      }
      [[fallthrough]];
    default:
      for (int x = 0; x < w; ++x) {
        const uint32_t argb = bitmap.GetPixelARGB(x, y);
        out[x] = Premultiply(argb >> 24, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
      }
      return;
  }
}

void BitmapRowToA8(const CPdfiumBitmap& bitmap, int y, uint8_t* out) {
  const int w = bitmap.GetWidth();
  const uint8_t* row = bitmap.GetScanline(y);
  if (bitmap.GetFormat() == fmt::k8bppMask) {
    std::memcpy(out, row, static_cast<size_t>(w));
  } else if (bitmap.GetFormat() == fmt::k1bppMask) {
    for (int x = 0; x < w; ++x) out[x] = ((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
  } else {
    for (int x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(bitmap.GetPixelARGB(x, y) >> 24);
  }
}

// One surface row (premultiplied ARGB words) into bitmap row `y` of format
// kTarget (0xFFFFFFFF: any other, through SetPixelARGB).
template <uint32_t kTarget>
void SurfaceRowToBitmap(const uint32_t* words, int w, bool opaque,
                        const std::array<std::array<uint8_t, 256>, 256>& unpremultiply, CPdfiumBitmap* bitmap, int y,
                        uint8_t* row, uint8_t* alpha) {
  for (int x = 0; x < w; ++x) {
    const uint32_t v = words[x];
    const uint32_t a = opaque ? 255 : v >> 24;
    uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    if (a != 255 && a != 0) {
      r = unpremultiply[a][r];
      g = unpremultiply[a][g];
      b = unpremultiply[a][b];
    }
    switch (kTarget) {
      case fmt::kArgb:
      case fmt::kRgb32: {
        uint8_t* p = row + x * 4;
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
        p[3] = kTarget == fmt::kArgb ? static_cast<uint8_t>(a) : 255;
        break;
      }
      case fmt::kRgb:
      case fmt::kRgba: {
        uint8_t* p = row + x * 3;
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
        if (alpha) alpha[x] = static_cast<uint8_t>(a);
        break;
      }
      case fmt::k8bpp:
      case fmt::k8bppAlpha:
        row[x] = Gray(r, g, b);
        if (alpha) alpha[x] = static_cast<uint8_t>(a);
        break;
      case fmt::k8bppMask:
        row[x] = static_cast<uint8_t>(a);
        break;
      default:
        bitmap->SetPixelARGB(x, y, (a << 24) | (r << 16) | (g << 8) | b);
        break;
    }
  }
}

}  // namespace

cairo_surface_t* PdfiumCreateSurfaceFromBitmap(const CPdfiumBitmap& bitmap) {
  const cairo_format_t format = bitmap.IsMask() ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32;
  cairo_surface_t* surface = cairo_image_surface_create(format, bitmap.GetWidth(), bitmap.GetHeight());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  PdfiumCopyBitmapToSurface(bitmap, surface);
  return surface;
}

void PdfiumCopyBitmapToSurface(const CPdfiumBitmap& bitmap, cairo_surface_t* surface) {
  if (!SameSize(bitmap, surface)) return;
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (!data) return;
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    uint8_t* row = data + static_cast<size_t>(y) * stride;
    if (format == CAIRO_FORMAT_A8)
      BitmapRowToA8(bitmap, y, row);
    else if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)
      BitmapRowToArgb(bitmap, y, reinterpret_cast<uint32_t*>(row));
  }
  cairo_surface_mark_dirty(surface);
}

void PdfiumCopySurfaceToBitmap(cairo_surface_t* surface, CPdfiumBitmap* bitmap) {
  if (!bitmap || !SameSize(*bitmap, surface)) return;
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (!data) return;
  const auto& unpremultiply = UnpremultiplyTable();
  const int w = bitmap->GetWidth();
  const uint32_t target = bitmap->GetFormat();
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    const uint8_t* src = data + static_cast<size_t>(y) * stride;
    uint8_t* row = bitmap->GetScanline(y);
    uint8_t* alpha = bitmap->GetAlphaMask() ? bitmap->GetAlphaMask()->GetScanline(y) : nullptr;
    if (format == CAIRO_FORMAT_A8) {
      if (target == fmt::k8bppMask) {
        std::memcpy(row, src, static_cast<size_t>(w));
      } else {
        for (int x = 0; x < w; ++x) bitmap->SetPixelARGB(x, y, static_cast<uint32_t>(src[x]) << 24);
      }
      continue;
    }
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return;
    const bool opaque = format == CAIRO_FORMAT_RGB24;
    const uint32_t* words = reinterpret_cast<const uint32_t*>(src);
    if (opaque && target == fmt::kRgb) {
      // Opaque words into three-byte pixels: no unpremultiplying.
      for (int x = 0; x < w; ++x) {
        const uint32_t v = words[x];
        uint8_t* p = row + x * 3;
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
      }
      if (alpha) std::memset(alpha, 0xFF, static_cast<size_t>(w));
      continue;
    }
    // One loop per target format, so that the format is not chosen again
    // for every pixel.
    switch (target) {
      case fmt::kArgb: SurfaceRowToBitmap<fmt::kArgb>(words, w, opaque, unpremultiply, bitmap, y, row, alpha); break;
      case fmt::kRgb32: SurfaceRowToBitmap<fmt::kRgb32>(words, w, opaque, unpremultiply, bitmap, y, row, alpha); break;
      case fmt::kRgb: SurfaceRowToBitmap<fmt::kRgb>(words, w, opaque, unpremultiply, bitmap, y, row, alpha); break;
      case fmt::kRgba: SurfaceRowToBitmap<fmt::kRgba>(words, w, opaque, unpremultiply, bitmap, y, row, alpha); break;
      case fmt::k8bpp: SurfaceRowToBitmap<fmt::k8bpp>(words, w, opaque, unpremultiply, bitmap, y, row, alpha); break;
      case fmt::k8bppAlpha:
        SurfaceRowToBitmap<fmt::k8bppAlpha>(words, w, opaque, unpremultiply, bitmap, y, row, alpha);
        break;
      case fmt::k8bppMask:
        SurfaceRowToBitmap<fmt::k8bppMask>(words, w, opaque, unpremultiply, bitmap, y, row, alpha);
        break;
      default: SurfaceRowToBitmap<0xFFFFFFFFu>(words, w, opaque, unpremultiply, bitmap, y, row, alpha); break;
    }
  }
}
