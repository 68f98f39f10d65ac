#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pdf/codec/pdfium_decoded_image.h"

// DecodeParms of a DCTDecode stream.
struct CPdfiumDctOptions {
  // ColorTransform: -1 when the dictionary has none, else 0 or 1. An Adobe
  // APP14 marker in the data overrides it.
  int color_transform = -1;
};

// What the frame header of JPEG data announces.
struct CPdfiumJpegInfo {
  int width = 0;
  int height = 0;
  int components = 0;  // 1, 3 or 4
  int bits_per_component = 0;
  // The samples are stored colour-transformed (YCbCr or YCCK); false for
  // gray, RGB and CMYK stored as they are.
  bool color_transform = false;
  bool adobe_marker = false;  // an Adobe APP14 marker was found
};

// Reads the header of JPEG data without decoding the scans. False when the
// data is not JPEG, its header is damaged, or it has a component count other
// than 1, 3 or 4.
bool PdfiumReadJpegHeader(const uint8_t* data, size_t size, CPdfiumJpegInfo* info);

// Decodes baseline or progressive JPEG data (bytes before the start-of-image
// marker are skipped) into 8-bit gray, RGB (YCbCr
// converted) or CMYK (YCCK converted; see adobe_inverted_cmyk) samples. The
// size is checked against the image caps before decoding and the library's
// working memory is capped. Damaged or short data gives what could be decoded
// with `damaged` set; false, with *out reset, when nothing could be.
bool PdfiumDecodeDct(const uint8_t* data, size_t size, const CPdfiumDctOptions& options,
                     CPdfiumDecodedImage* out);
