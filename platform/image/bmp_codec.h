#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Writes a Windows bitmap: indexed images at their depth with their
// palette, 24-bit images as 24-bit, images with an alpha plane as 32-bit
// BI_BITFIELDS with a V4 header carrying the alpha mask. Rows are stored
// bottom-up as usual, the resolution in pixels per metre.
// kInvalidArgument for an empty image or null out.
Status EncodeBmp(const PixelImage& image, std::vector<uint8_t>* out);
// The same bytes written into `file` row by row; kIoError when a write
// fails.
Status WriteBmp(const PixelImage& image, std::FILE* file);
// The same bytes written to the descriptor `fd` at its offset, in a few
// large writes taken straight from the image's rows; kIoError when a
// write fails.
Status WriteBmp(const PixelImage& image, int fd);

// Reads a Windows or OS/2 bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel
// (uncompressed or with bit-field masks) into a top-down image: indexed
// depths stay indexed, the rest become 24-bit, with an alpha plane only
// when the header declares an alpha mask. RLE and embedded JPEG/PNG data
// give kUnsupported; truncated or inconsistent files kCorrupt; sizes
// beyond the kit's limits kTooLarge.
Status DecodeBmp(const uint8_t* data, size_t size, PixelImage* out);

}  // namespace image
