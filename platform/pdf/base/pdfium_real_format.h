#pragma once

// The text form of real numbers in PDF objects and content streams: plain
// decimal with six significant digits and no exponent.

#include <cstddef>

#include "platform/pdf/base/pdfium_byte_string.h"

// Longest text PdfiumFormatReal writes, without a terminating NUL.
inline constexpr size_t kPdfiumRealTextMax = 64;

// Writes `value` into `out` (at least kPdfiumRealTextMax bytes, no NUL is
// added) and returns the length. Zero, NaN, infinities and magnitudes too
// small to reach six digits are written "0"; magnitudes of 100000 and more
// are written as their rounded integer.
size_t PdfiumFormatReal(float value, char* out);

// The same text as a byte string.
CPdfiumByteString PdfiumRealToString(float value);
