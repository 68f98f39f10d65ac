#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Writes a one-frame GIF with giflib. Indexed images keep their palette;
// 24-bit images are reduced on a copy first (ReduceTo8Bpp). GIF holds no
// alpha and no resolution, so both are dropped. kInvalidArgument for an
// empty image or null out, kCodecError when giflib fails.
Status EncodeGif(const PixelImage& image, std::vector<uint8_t>* out);

// Reads the first frame of a GIF onto its logical screen (filled with the
// background colour) as an 8-bit indexed top-down image; a transparent
// colour index gives an alpha plane. Later frames are not read. Damaged or
// truncated data gives kCorrupt; sizes beyond the kit's limits kTooLarge.
Status DecodeGif(const uint8_t* data, size_t size, PixelImage* out);

}  // namespace image
