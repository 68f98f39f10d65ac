#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Writes a PNG: indexed images as palette images of their depth, 24-bit
// ones as RGB, images with an alpha plane as RGBA; the resolution goes into
// pHYs. Opaque 24-bit images (rendered pages among them) are written by
// the kit itself with one filter per image and libdeflate (EncodeRgbPng);
// the rest by libpng with its adaptive filters. kInvalidArgument for an
// empty image or null out, kCodecError when libpng or deflate reports an
// error.
Status EncodePng(const PixelImage& image, std::vector<uint8_t>* out);

// Reads a PNG into a top-down image: palette images without transparency
// as 8-bit indexed, greyscale as 8 bits with a grey palette, everything
// else (16-bit samples cut to 8) as 24 bits, with an alpha plane when the
// file has alpha or tRNS. pHYs in pixels per metre becomes the resolution.
// libpng errors and truncation give kCorrupt; sizes beyond the kit's
// limits kTooLarge.
Status DecodePng(const uint8_t* data, size_t size, PixelImage* out);

}  // namespace image
