#include "platform/pdf/codec/pdfium_decoded_image.h"

#include "platform/pdf/base/limits.h"

bool PdfiumImageSizeFits(int width, int height, int components, int bits_per_component,
                         size_t* stride, size_t* total) {
  if (width <= 0 || height <= 0 || components <= 0 || bits_per_component <= 0) return false;
  if (static_cast<uint32_t>(width) > pdfium_limits::kMaxImageDimension ||
      static_cast<uint32_t>(height) > pdfium_limits::kMaxImageDimension || components > 64 ||
      bits_per_component > 16) {
    return false;
  }
  const uint64_t row_bits = uint64_t(width) * uint64_t(components) * uint64_t(bits_per_component);
  const uint64_t row = (row_bits + 7) / 8;
  const uint64_t all = row * uint64_t(height);
  if (all > pdfium_limits::kMaxBitmapBytes) return false;
  if (stride) *stride = static_cast<size_t>(row);
  if (total) *total = static_cast<size_t>(all);
  return true;
}
