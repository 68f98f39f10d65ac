#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/pixel_image.h"

namespace image_test {

// What Pillow makes of an image file: its format, mode, size, resolution
// and every pixel as R, G, B, A from the top row down.
struct PilImage {
  bool ok = false;
  std::string format;
  std::string mode;
  int width = 0;
  int height = 0;
  double x_dpi = 0;  // 0 when the file states none
  double y_dpi = 0;
  std::vector<uint8_t> rgba;
};

// Writes bytes to a file named after their hash under the build tree and
// returns its path, so that oracle answers about the same bytes are cached
// across runs.
std::string StableFile(const std::vector<uint8_t>& bytes, const std::string& extension);

// Opens the file with Debian's Pillow (python3-pil) through the oracle runner.
PilImage ReadWithPil(const std::string& path);

// As ReadWithPil, for large images: rgba stays empty and crc holds the
// CRC-32 of the R, G, B, A bytes instead.
PilImage ReadDigestWithPil(const std::string& path, uint32_t* crc);

// CRC-32 (the zlib/PNG polynomial) of bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// Runs a Python script with Debian's python3 and Pillow, uncached; the
// script's standard output.
std::string RunPython(const std::string& script, const std::vector<std::string>& args);

// The picture of an image as R, G, B, A from its top row down, the layout
// ReadWithPil gives.
std::vector<uint8_t> PictureRgba(const image::PixelImage& image);

// An image of the given depth filled with a fixed pseudo-random pattern
// (seeded), with a palette of distinct colours for indexed depths and an
// alpha ramp when with_alpha.
image::PixelImage MakePatternImage(int width, int height, int bpp, bool with_alpha, uint32_t seed,
                                   image::RowOrder order = image::RowOrder::kTopDown);

}  // namespace image_test
