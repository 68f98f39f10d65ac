#pragma once

#include <cstdint>
#include <vector>

// Encodes a 1-bit image as CCITT Group 4 (T.6) data ending with EOFB: the
// stream a CCITTFaxDecode filter with K -1, Columns = width and the default
// BlackIs1 false reads back. Rows are top-down, `stride` bytes apart, most
// significant bit first, a 0 bit black and a 1 bit white. False, with *out
// empty, on bad arguments or a size over the image cap.
bool PdfiumEncodeCcittG4(const uint8_t* bits, int width, int height, int stride,
                         std::vector<uint8_t>* out);
