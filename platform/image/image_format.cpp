#include "platform/image/image_format.h"

#include <cstring>

namespace image {
namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

}  // namespace

std::optional<ImageFormat> DetectImageFormat(const uint8_t* data, size_t size) {
  if (!data) return std::nullopt;
  if (StartsWith(data, size, "BM", 2)) return ImageFormat::kBmp;
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return ImageFormat::kJpeg;
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return ImageFormat::kPng;
  if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) return ImageFormat::kGif;
  if (StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4)) return ImageFormat::kTiff;
  if (StartsWith(data, size, "\0\0\0\x0CjP  \r\n\x87\n", 12) || StartsWith(data, size, "\xFF\x4F\xFF\x51", 4))
    return ImageFormat::kJpeg2000;
  return std::nullopt;
}

}  // namespace image
