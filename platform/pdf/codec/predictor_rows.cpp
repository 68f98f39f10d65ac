#include "platform/pdf/codec/predictor_rows.h"

#include <cstdlib>

#include "platform/pdf/base/limits.h"

namespace {

uint8_t Paeth(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(left);
  if (pb <= pc) return static_cast<uint8_t>(up);
  return static_cast<uint8_t>(upLeft);
}

// The PNG prediction of byte i from its left, upper and upper-left neighbours.
uint8_t Predict(uint8_t tag, const uint8_t* row, const uint8_t* previous, size_t i, size_t pixelBytes) {
  const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
  const int up = previous[i];
  const int upLeft = i >= pixelBytes ? previous[i - pixelBytes] : 0;
  switch (tag) {
    case 1: return static_cast<uint8_t>(left);
    case 2: return static_cast<uint8_t>(up);
    case 3: return static_cast<uint8_t>((left + up) / 2);
    case 4: return Paeth(left, up, upLeft);
    default: return 0;
  }
}

}  // namespace

bool PdfiumComputePredictorRows(int colors, int bitsPerComponent, int columns, uint64_t maxRowBytes,
                                PdfiumPredictorRows* rows) {
  if (colors < 1 || colors > pdfium_limits::kMaxColorComponents || columns < 1) return false;
  if (bitsPerComponent != 1 && bitsPerComponent != 2 && bitsPerComponent != 4 && bitsPerComponent != 8 &&
      bitsPerComponent != 16) {
    return false;
  }
  // colors <= 32 and bits <= 16 keep this product far inside 64 bits.
  const uint64_t pixelBits = static_cast<uint64_t>(colors) * static_cast<uint64_t>(bitsPerComponent);
  const uint64_t rowBytes = (pixelBits * static_cast<uint64_t>(columns) + 7) / 8;
  if (rowBytes > maxRowBytes) return false;
  rows->colors = colors;
  rows->bitsPerComponent = bitsPerComponent;
  rows->columns = columns;
  rows->rowBytes = static_cast<size_t>(rowBytes);
  rows->pixelBytes = static_cast<size_t>((pixelBits + 7) / 8);
  return true;
}

bool PdfiumPngUnfilterRow(uint8_t tag, uint8_t* row, const uint8_t* previous, size_t rowBytes,
                          size_t pixelBytes) {
  if (tag > 4) return false;
  if (tag == 0) return true;
  // Left to right, so each prediction sees the already decoded left bytes.
  for (size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<uint8_t>(row[i] + Predict(tag, row, previous, i, pixelBytes));
  return true;
}

void PdfiumPngFilterRow(uint8_t tag, const uint8_t* row, const uint8_t* previous, size_t rowBytes,
                        size_t pixelBytes, uint8_t* out) {
  for (size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(row[i] - Predict(tag, row, previous, i, pixelBytes));
}
