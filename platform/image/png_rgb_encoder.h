#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// PNG's row filters, by the filter byte that starts each row.
enum class PngFilter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Writes the filter byte of `filter` and then the `bytes` bytes of `row`
// filtered with it to `out`: the left neighbour of a byte is the one `bpp`
// bytes before it (0 for the first pixel), and `above` is the row above
// (all zeros for the top row).
void FilterPngRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t bytes, int bpp, uint8_t* out);

// Writes a 24-bit image without alpha as an RGB PNG with its resolution in
// pHYs, every row with one filter for the whole image: none for flat
// images (rendered pages, where most pixels repeat their left neighbour),
// otherwise whichever of the five filters deflates a sample of the rows
// smallest. Unfiltered images with runs of rows of one colour (a quarter
// of their rows or more) get those runs as deflate blocks of the encoder's
// own, which cost next to nothing, and the rows between through zlib at
// level 1; other images are deflated by libdeflate in one piece, or beyond
// kMaxPngWholeDeflateBytes streamed through zlib a block of rows at a
// time. kInvalidArgument for another kind of image, kCodecError when
// deflate fails; std::bad_alloc when memory runs out.
Status EncodeRgbPng(const PixelImage& image, std::vector<uint8_t>* out);

}  // namespace image
