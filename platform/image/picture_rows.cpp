#include "platform/image/picture_rows.h"

#include <bit>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace image {

int StoredRow(const PixelImage& image, int picture_row) {
  return image.Order() == RowOrder::kTopDown ? picture_row : image.Height() - 1 - picture_row;
}

namespace {

// B, G, R to R, G, B for `count` pixels, four at a time as three words
// where the byte order allows.
void SwapBgrPortable(const uint8_t* bgr, uint8_t* rgb, int count) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 4 <= count; x += 4) {
      uint32_t w[3];
      std::memcpy(w, bgr + 3 * x, sizeof w);
      const uint32_t out[3] = {
          ((w[0] >> 16) & 0xFFu) | (w[0] & 0xFF00u) | ((w[0] & 0xFFu) << 16) | ((w[1] & 0xFF00u) << 16),
          (w[1] & 0xFFu) | ((w[0] >> 16) & 0xFF00u) | ((w[2] & 0xFFu) << 16) | (w[1] & 0xFF000000u),
          ((w[1] >> 16) & 0xFFu) | ((w[2] >> 16) & 0xFF00u) | (w[2] & 0xFF0000u) | ((w[2] & 0xFF00u) << 16)};
      std::memcpy(rgb + 3 * x, out, sizeof out);
    }
  }
  for (; x < count; ++x) {
    rgb[3 * x] = bgr[3 * x + 2];
    rgb[3 * x + 1] = bgr[3 * x + 1];
    rgb[3 * x + 2] = bgr[3 * x];
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same swap with byte shuffles: five pixels (fifteen bytes) of each
// sixteen-byte load a step. The sixteenth byte stored is the next pixel's
// first, which the next step or the tail writes again, so the loop stops
// while a whole sixteen bytes remain on both sides.
__attribute__((target("ssse3"))) void SwapBgrShuffled(const uint8_t* bgr, uint8_t* rgb, int count) {
  const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  int x = 0;
  for (; x + 6 <= count; x += 5) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * x), _mm_shuffle_epi8(in, swap));
  }
  SwapBgrPortable(bgr + 3 * x, rgb + 3 * x, count - x);
}

bool HasShuffles() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

void SwapBgr(const uint8_t* bgr, uint8_t* rgb, int count) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (HasShuffles()) {
    SwapBgrShuffled(bgr, rgb, count);
    return;
  }
#endif
  SwapBgrPortable(bgr, rgb, count);
}

}  // namespace

void PictureRowRgb(const PixelImage& image, int picture_row, uint8_t* rgb) {
  int y = StoredRow(image, picture_row);
  const uint8_t* row = image.Row(y);
  if (image.Bpp() == 24) {
    SwapBgr(row, rgb, image.Width());
    return;
  }
  for (int x = 0; x < image.Width(); ++x) {
    Color c = image.GetPaletteColor(image.GetPixelIndex(x, y));
    rgb[3 * x] = c.r;
    rgb[3 * x + 1] = c.g;
    rgb[3 * x + 2] = c.b;
  }
}

void PictureRowRgba(const PixelImage& image, int picture_row, uint8_t* rgba) {
  int y = StoredRow(image, picture_row);
  for (int x = 0; x < image.Width(); ++x) {
    Color c = image.GetPixelColor(x, y, true);
    rgba[4 * x] = c.r;
    rgba[4 * x + 1] = c.g;
    rgba[4 * x + 2] = c.b;
    rgba[4 * x + 3] = c.a;
  }
}

void PictureRowGray(const PixelImage& image, int picture_row, uint8_t* gray) {
  int y = StoredRow(image, picture_row);
  for (int x = 0; x < image.Width(); ++x) gray[x] = image.GetPixelColor(x, y, false).r;
}

bool HasOnlyGrays(const PixelImage& image) {
  if (image.PaletteSize() == 0) return false;
  for (int i = 0; i < image.PaletteSize(); ++i) {
    Color c = image.GetPaletteColor(i);
    if (c.r != c.g || c.g != c.b) return false;
  }
  return true;
}

uint32_t DpiToPixelsPerMeter(int dpi) {
  if (dpi <= 0) return 0;
  return static_cast<uint32_t>(std::lround(dpi / 0.0254));
}

int PixelsPerMeterToDpi(uint32_t pixels_per_meter) {
  return static_cast<int>(std::lround(pixels_per_meter * 0.0254));
}

}  // namespace image
