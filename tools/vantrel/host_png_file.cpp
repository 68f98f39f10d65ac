/*
 * Decodes with libpng's simplified interface in two steps: the header gives the size, which is
 * checked before the buffer is allocated, and then the pixels are decoded.
 */
#include "tools/vantrel/host_png_file.h"

#include <png.h>

#include <cstring>

namespace {

constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

}  // namespace

bool ReadHostPngFile(const std::string& path, HostPngPixels* out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = "cannot read " + path + " as a PNG picture (" + image.message + ")";
    return false;
  }
  // Widened before multiplying, since 65536 x 65536 in 32 bits would wrap to 0 and slip under the
  // limit.
  const uint64_t pixels = uint64_t{image.width} * image.height;
  if (image.width == 0 || image.height == 0 || pixels > kMaxPixels) {
    png_image_free(&image);
    *error = path + " is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
             " pixels: a stamp picture may have up to " + std::to_string(kMaxPixels) + " pixels";
    return false;
  }
  image.format = PNG_FORMAT_BGRA;
  out->width = image.width;
  out->height = image.height;
  out->bgra.assign(static_cast<size_t>(pixels) * 4, 0);
  // A row stride of 0 means rows without padding, which matches the width * 4 bytes allocated per
  // row.
  if (!png_image_finish_read(&image, nullptr, out->bgra.data(), 0, nullptr)) {
    *error = "cannot decode " + path + " (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  out->hasAlpha = false;
  // Starts at the first alpha byte and steps by whole pixels; one value below 0xFF settles it.
  for (size_t i = 3; i < out->bgra.size(); i += 4) {
    if (out->bgra[i] != 0xFF) {
      out->hasAlpha = true;
      break;
    }
  }
  return true;
}
