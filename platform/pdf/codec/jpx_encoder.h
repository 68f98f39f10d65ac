#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes 8-bit interleaved pixels (1 gray, 3 RGB or 4 CMYK components; rows
// top-down, `stride` bytes apart) as a JP2 file (with its colour box);
// lossless when `lossless`, otherwise at the given quality 1-100 (clamped),
// or, with `targetBytes` above 0, at the rate that spends about that many
// bytes on the code stream (the quality then unused). False on failure (bad
// arguments, an image over the size cap, an encoder error), with *out left
// empty.
bool PdfiumEncodeJpx(const uint8_t* pixels, int width, int height, int components, int stride,
                     bool lossless, int quality, std::vector<uint8_t>* out, size_t targetBytes = 0);
