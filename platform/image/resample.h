#pragma once

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Resizes source to width x height with Keys' cubic convolution
// (a = -0.5, 4 x 4 taps, samples beyond an edge repeat the edge pixel),
// pixel centres aligned: output x samples source x' = (x + 0.5) * W / w - 0.5.
// Indexed images are resampled in RGB and every result is mapped back to
// its nearest palette index, so *out keeps the source's depth, palette,
// alpha plane, row order and settings. kInvalidArgument for an empty
// source, a null or aliased out, or a size below 1; kTooLarge and
// kOutOfMemory as PixelImage::Create.
Status Resample(const PixelImage& source, int width, int height, PixelImage* out);

// Keys' cubic kernel with a = -0.5 at distance t.
double KeysCubicWeight(double t);

}  // namespace image
