#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Writes a JP2 file (with its colour box) through the PDF platform's
// JPEG 2000 encoder, lossless; the JPEG quality is not used. Indexed images
// are expanded first: grey palettes to one component, others to RGB. The
// alpha plane is dropped (the encoder's four components mean CMYK).
// kInvalidArgument for an empty image or null out, kCodecError when the
// encoder fails.
Status EncodeJpx(const PixelImage& image, std::vector<uint8_t>* out);

// Reads a JP2 file or a bare J2K codestream with OpenJPEG into a top-down
// image: one component (plus alpha) as 8-bit grey, three or more as 24-bit
// RGB (sYCC and CMYK converted), samples scaled to 8 bits, subsampled
// components stretched. Damaged data gives kCorrupt, more than four
// components kUnsupported, sizes beyond the kit's limits kTooLarge.
Status DecodeJpx(const uint8_t* data, size_t size, PixelImage* out);

}  // namespace image
