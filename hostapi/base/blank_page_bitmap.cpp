/*
 * Turns a page-space box into an opaque white ARGB bitmap, refusing sizes outside the limits
 * before any pixels are allocated.
 */
#include "hostapi/base/blank_page_bitmap.h"

#include <cstdint>

#include "hostapi/base/pdf_api_limits.h"

std::unique_ptr<CPdfiumBitmap> CreateBlankPageBitmap(const CPdfiumRect& box) {
  const double width = static_cast<double>(box.right) - box.left;
  const double height = static_cast<double>(box.top) - box.bottom;
  constexpr double kSide = static_cast<double>(pdf_api_limits::kMaxHiddenTextBitmapSide);
  // The negated test also rejects NaN sides. It bounds both sides before the int casts, which drop
  // fractions: 595.5 becomes 595.
  if (!(width >= 1 && height >= 1 && width <= kSide && height <= kSide)) return nullptr;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  if (static_cast<int64_t>(w) * h > pdf_api_limits::kMaxHiddenTextBitmapPixels) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap = CPdfiumBitmap::Create(w, h, pdfium_bitmap_format::kArgb);
  if (!bitmap) return nullptr;
  bitmap->Clear(0xFFFFFFFF);
  return bitmap;
}
