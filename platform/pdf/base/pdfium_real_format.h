#pragma once

// The text form of real numbers in PDF objects and content streams: plain
// decimal with no exponent, in six significant digits or in the shortest
// text that keeps the value.

#include <cstddef>

#include "platform/pdf/base/pdfium_byte_string.h"

// Longest text PdfiumFormatReal writes, without a terminating NUL.
inline constexpr size_t kPdfiumRealTextMax = 64;

// Writes `value` into `out` (at least kPdfiumRealTextMax bytes, no NUL is
// added) and returns the length. Zero, NaN, infinities and magnitudes too
// small to reach six digits are written "0"; magnitudes of 100000 and more
// are written as their rounded integer.
size_t PdfiumFormatReal(float value, char* out);

// Writes `value` into `out` (at least kPdfiumRealTextMax bytes, no NUL is
// added) in the fewest significant digits that read back as the same
// float, without exponent, and returns the length: a number read from a
// file is written as the file had it (595.2756, 0.123456, 1e11 as
// 100000000000). NaN and infinities are written "0".
size_t PdfiumFormatRealShortest(float value, char* out);

// Magnitudes a real keeps in double precision lie within
// [1 / kPdfiumExactRealLimit, kPdfiumExactRealLimit).
inline constexpr double kPdfiumExactRealLimit = 1e12;

// The same for a real read from a file in double precision: the fewest
// digits that read back as the same double, so that the file's own digits
// come back. Values outside the range above are written from their float.
size_t PdfiumFormatExactRealShortest(double value, char* out);

// PdfiumFormatReal's text as a byte string.
CPdfiumByteString PdfiumRealToString(float value);
