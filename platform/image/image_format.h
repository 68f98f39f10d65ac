#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace image {

// File formats of the kit's encoders and decoders. JPEG 2000 carries the
// numeric code 11 that callers of the kit pass around; the others have no
// fixed numbers.
enum class ImageFormat {
  kBmp,
  kJpeg,
  kPng,
  kGif,
  kTiff,
  kJpeg2000 = 11,  // JP2 files; bare J2K codestreams are read as well
};

// The format whose signature starts the data; nullopt when none matches.
std::optional<ImageFormat> DetectImageFormat(const uint8_t* data, size_t size);

}  // namespace image
