#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Colour space an image codec found in its data. The PDF image dictionary's
// ColorSpace, when present, still decides how the samples are read.
enum class PdfiumColorHint {
  kUnknown,  // the data names no colour space
  kGray,
  kRgb,      // red, green, blue (YCbCr and sYCC data is converted to this)
  kCmyk,
};

// Pixels produced by one of the image decoders: rows top-down, `stride`
// bytes apart, components interleaved, samples packed most significant bit
// first when bits_per_component is below 8.
struct CPdfiumDecodedImage {
  int width = 0;
  int height = 0;
  int components = 0;
  int bits_per_component = 0;
  PdfiumColorHint color = PdfiumColorHint::kUnknown;
  size_t stride = 0;
  std::vector<uint8_t> pixels;

  // JPEG only: the data carried an Adobe APP14 marker with 4 components, so
  // its CMYK samples are stored inverted (255 means no ink). The samples are
  // left as stored; the image's Decode array says how to read them.
  bool adobe_inverted_cmyk = false;

  // JPEG 2000 only: the 8-bit alpha channel (width x height bytes, rows
  // top-down), filled when the caller asked for SMaskInData and the data has one.
  std::vector<uint8_t> alpha;

  // True when the data was damaged or short and part of the image was filled
  // in rather than decoded.
  bool damaged = false;
};

// True when width x height x components x bits fits the image cap; stores the
// row size and the total size. Zero or negative dimensions give false.
bool PdfiumImageSizeFits(int width, int height, int components, int bits_per_component,
                         size_t* stride, size_t* total);
