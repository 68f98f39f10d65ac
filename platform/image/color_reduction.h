#pragma once

#include "platform/image/color.h"
#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// The kit's own fixed 256-colour palette: a 6 x 7 x 6 RGB cube (red and
// blue in steps of 51, green in 7 even steps of 0 to 255), index
// 42 r + 6 g + b, followed by the greys 51, 102, 153 and 204 at 252 to 255.
Color FixedPaletteColor(int index);

// Converts a 24-bit image to 8 bits per pixel in place, with the fixed
// palette and Floyd-Steinberg error diffusion over the stored rows. 1- and
// 4-bit images are widened to 8 bits with their own palette; 8-bit images
// are left as they are. The alpha plane and settings are kept.
// kInvalidArgument for an empty image; kOutOfMemory leaves it unchanged.
Status ReduceTo8Bpp(PixelImage* image);

}  // namespace image
