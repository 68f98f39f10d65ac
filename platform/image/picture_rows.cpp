#include "platform/image/picture_rows.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace image {

int StoredRow(const PixelImage& image, int picture_row) {
  return image.Order() == RowOrder::kTopDown ? picture_row : image.Height() - 1 - picture_row;
}

void PictureRowRgb(const PixelImage& image, int picture_row, uint8_t* rgb) {
  int y = StoredRow(image, picture_row);
  const uint8_t* row = image.Row(y);
  if (image.Bpp() == 24) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Four pixels at a time: their twelve bytes B G R as three words,
      // rearranged into R G B.
      for (; x + 4 <= image.Width(); x += 4) {
        uint32_t w[3];
        std::memcpy(w, row + 3 * x, sizeof w);
        const uint32_t out[3] = {
            ((w[0] >> 16) & 0xFFu) | (w[0] & 0xFF00u) | ((w[0] & 0xFFu) << 16) | ((w[1] & 0xFF00u) << 16),
            (w[1] & 0xFFu) | ((w[0] >> 16) & 0xFF00u) | ((w[2] & 0xFFu) << 16) | (w[1] & 0xFF000000u),
            ((w[1] >> 16) & 0xFFu) | ((w[2] >> 16) & 0xFF00u) | (w[2] & 0xFF0000u) | ((w[2] & 0xFF00u) << 16)};
        std::memcpy(rgb + 3 * x, out, sizeof out);
      }
    }
    for (; x < image.Width(); ++x) {
      rgb[3 * x] = row[3 * x + 2];
      rgb[3 * x + 1] = row[3 * x + 1];
      rgb[3 * x + 2] = row[3 * x];
    }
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
