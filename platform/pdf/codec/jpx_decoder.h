#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pdf/codec/pdfium_decoded_image.h"

// How a JPEG 2000 image is to be delivered.
struct CPdfiumJpxOptions {
  // SMaskInData 1 or 2: deliver the data's alpha channel in `alpha`.
  bool smask_in_data = false;
  // The image has an Indexed colour space in its dictionary: leave palette
  // indices as they are instead of expanding the data's own palette.
  bool keep_palette_indices = false;
};

// What the header of JPEG 2000 data announces.
struct CPdfiumJpxInfo {
  int width = 0;
  int height = 0;
  int components = 0;          // every component, alpha included
  int bits_per_component = 0;  // precision of the first component
  PdfiumColorHint color = PdfiumColorHint::kUnknown;
};

// Reads the size of a JP2 file or a bare J2K codestream without decoding it.
// False when the data is neither or its header is damaged.
bool PdfiumReadJpxHeader(const uint8_t* data, size_t size, CPdfiumJpxInfo* info);

// Decodes a JP2 file or a J2K codestream into 8-bit samples: colour
// components interleaved (sYCC converted to RGB, subsampled components
// brought to full size), the alpha channel apart. The size is checked against
// the image caps before anything is decoded. False, with *out reset, on
// unreadable data or a refused size.
bool PdfiumDecodeJpx(const uint8_t* data, size_t size, const CPdfiumJpxOptions& options,
                     CPdfiumDecodedImage* out);
