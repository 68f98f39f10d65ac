#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pdf/codec/pdfium_decoded_image.h"

// DecodeParms of a CCITTFaxDecode stream, with the PDF defaults.
struct CPdfiumCcittParams {
  int k = 0;  // < 0 Group 4; 0 Group 3 one-dimensional; > 0 Group 3 mixed
  bool end_of_line = false;
  bool encoded_byte_align = false;
  int columns = 1728;
  int rows = 0;  // 0: as many as the data holds
  bool end_of_block = true;  // an EOFB or RTC ends the data in either case
  bool black_is_1 = false;
};

// Decodes CCITT fax data into a 1-bit gray image, rows of (columns + 7) / 8
// bytes, most significant bit first; a 0 bit is black unless black_is_1.
// At most pdfium_limits::kMaxCcittRows rows are decoded. A row that fails to decode
// repeats the previous one (white for the first) and sets `damaged`; where
// the data allows it, decoding picks up again at the next end-of-line code.
// When Rows is given the image has exactly that many rows, missing ones
// white. False, with *out reset, for bad parameters, a size over the image
// cap, or data that yields no row at all.
bool PdfiumDecodeCcitt(const uint8_t* data, size_t size, const CPdfiumCcittParams& params,
                       CPdfiumDecodedImage* out);
