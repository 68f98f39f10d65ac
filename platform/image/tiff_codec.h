#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Writes a one-page TIFF with libtiff in memory, compressed with the
// image's TIFF compression code. Black-and-white and grey-ramp indexed
// images become MinIsBlack/MinIsWhite greyscale, other indexed images
// palette images, 24-bit images RGB, images with an alpha plane RGBA with
// unassociated alpha; the resolution is written in dots per inch.
// kUnsupported for a compression libtiff cannot write (or CCITT for more
// than one bit), kCodecError when libtiff fails, kInvalidArgument for an
// empty image or null out.
Status EncodeTiff(const PixelImage& image, std::vector<uint8_t>* out);

// Reads the first page of a TIFF: one-sample greyscale and bilevel pages
// as 8 bits with a grey palette, every other page libtiff can convert as
// 24 bits, with an alpha plane when the page has an alpha sample.
// kUnsupported for layouts libtiff cannot convert, kCorrupt for damaged
// data, kTooLarge beyond the kit's limits.
Status DecodeTiff(const uint8_t* data, size_t size, PixelImage* out);

}  // namespace image
