#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Writes a baseline JFIF file with libjpeg-turbo at the image's JPEG
// quality and resolution (dots per inch). Images whose colours are all
// grey are written as one-component greyscale, the rest as YCbCr; the alpha
// plane is dropped. kInvalidArgument for an empty image or null out,
// kCodecError when libjpeg reports an error.
Status EncodeJpeg(const PixelImage& image, std::vector<uint8_t>* out);

// The settings a region is written with.
struct JpegSettings {
  int quality = 90;
  int x_dpi = 0;
  int y_dpi = 0;
};

// Writes picture columns [left, right) of picture rows [top, bottom) of a
// 24-bit image (clipped to it) as EncodeJpeg writes a copy of them with
// `settings`, without the copy; the alpha plane is dropped.
// kInvalidArgument for another depth, an empty region or null out.
Status EncodeJpegRegion(const PixelImage& image, int left, int top, int right, int bottom,
                        const JpegSettings& settings, std::vector<uint8_t>* out);

// Reads a JPEG into a top-down image: greyscale as 8 bits with a grey
// palette, colour and CMYK (Adobe inversion honoured) as 24 bits; the JFIF
// density becomes the resolution. libjpeg errors, a file that ends early
// and more than kMaxJpegScans scans give kCorrupt; sizes beyond the kit's
// limits kTooLarge.
Status DecodeJpeg(const uint8_t* data, size_t size, PixelImage* out);

}  // namespace image
