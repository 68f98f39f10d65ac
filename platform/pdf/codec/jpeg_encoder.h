#pragma once

#include <cstdint>
#include <vector>

// Pixel layouts the JPEG encoder takes.
enum class PdfiumJpegInput {
  kGray,  // 1 byte per pixel
  kBgr,   // 3 bytes per pixel: blue, green, red (the platform bitmap's order)
  kCmyk,  // 4 bytes per pixel: cyan, magenta, yellow, black; 0 means no ink
};

// Encodes 8-bit pixels (rows top-down, `stride` bytes apart) as baseline
// JPEG at quality 1-100 (clamped). Colour is stored as YCbCr; CMYK is stored
// the Adobe way (APP14 marker, samples inverted), so that a PDF image reads
// it back with Decode [1 0 1 0 1 0 1 0]. False, with *out empty, on bad
// arguments, a size over the image cap, or an encoder error.
bool PdfiumEncodeJpeg(const uint8_t* pixels, int width, int height, int stride,
                      PdfiumJpegInput format, int quality, std::vector<uint8_t>* out);
