#pragma once

#include <cstdint>

// JBIG2 encoding of bilevel images as the data of a PDF JBIG2Decode stream
// (an embedded stream: no file header, no end-of-page segment). The output
// is 67 + n bytes: a page information segment (page 1, 72 x 72 dpi, page
// flags 1) and one immediate generic region segment (arithmetic coding,
// template 0, nominal adaptive pixels) whose n coded bytes end the buffer.
//
// Rows are `height` runs of `stride` bytes holding 32-bit words, pixels most
// significant bit first, 1 meaning a set (black in JBIG2 terms) pixel; the
// stride must be at least 4 x ceil(width / 32). The rows are modified in
// place (swap, padding bits cleared) and stay so. The buffer stored in *out
// comes from malloc and is freed by the caller with free. On bad arguments
// (no rows, width 0 or above the image limit, height below 1, a short
// stride) or when memory runs out, *out is null and *length 0.

// Reverses the bytes of every 32-bit word of every row when `swap` (rows
// given in byte order on a little-endian machine), then runs
// EncodeJbig2Generic. Returns `out`.
uint8_t** EncodeJbig2Image(uint8_t** out, uint32_t width, int32_t height, uint32_t* rows,
                           int32_t stride, bool swap, int32_t* length);

// Encodes rows of native 32-bit words. Returns `out`.
uint8_t** EncodeJbig2Generic(uint8_t** out, uint32_t width, int32_t height, uint32_t* rows,
                             int32_t stride, int32_t* length);
