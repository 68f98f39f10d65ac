#include "platform/pdf/base/pdfium_real_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Writes the decimal digits of `value` and returns their count.
size_t WriteDigits(uint32_t value, char* out) {
  char buffer[12];
  size_t n = 0;
  do {
    buffer[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (size_t i = 0; i < n; ++i) out[i] = buffer[n - 1 - i];
  return n;
}

}  // namespace

size_t PdfiumFormatReal(float value, char* out) {
  if (value == 0.0f || !std::isfinite(value)) {
    out[0] = '0';
    return 1;
  }
  size_t length = 0;
  bool negative = value < 0.0f;
  float magnitude = negative ? -value : value;

  if (magnitude >= 100000.0f) {
    // An integer; beyond the 32-bit range it is divided by ten until it
    // fits and the dropped digits come back as zeros. The division runs in
    // double precision, so that the text reads back as the same float.
    int zeros = 0;
    double wide = magnitude;
    while (wide + 0.5 >= 2147483647.0) {
      wide /= 10.0;
      ++zeros;
    }
    if (negative) out[length++] = '-';
    length += WriteDigits(static_cast<uint32_t>(wide + 0.5), out + length);
    for (int i = 0; i < zeros; ++i) out[length++] = '0';
    return length;
  }

  // Scale by the smallest power of ten that gives six digits, in single
  // precision as the stored values are.
  int scale = 0;
  float scaled = magnitude;
  while (static_cast<uint32_t>(scaled + 0.5f) < 100000u) {
    if (++scale > 45) {
      out[0] = '0';
      return 1;
    }
    scaled = magnitude * std::pow(10.0f, static_cast<float>(scale));
    if (!std::isfinite(scaled)) scaled = static_cast<float>(static_cast<double>(magnitude) * std::pow(10.0, scale));
  }
  char digits[12];
  size_t count = WriteDigits(static_cast<uint32_t>(scaled + 0.5f), digits);
  // Place the decimal point `scale` digits from the right.
  if (negative) out[length++] = '-';
  if (static_cast<size_t>(scale) >= count) {
    out[length++] = '0';
    out[length++] = '.';
    for (size_t i = count; i < static_cast<size_t>(scale); ++i) out[length++] = '0';
    std::memcpy(out + length, digits, count);
    length += count;
  } else {
    size_t whole = count - static_cast<size_t>(scale);
    std::memcpy(out + length, digits, whole);
    length += whole;
    out[length++] = '.';
    std::memcpy(out + length, digits + whole, count - whole);
    length += count - whole;
  }
  // Drop trailing zeros of the fraction, then a bare point.
  while (out[length - 1] == '0') --length;
  if (out[length - 1] == '.') --length;
  return length;
}

size_t PdfiumFormatRealShortest(float value, char* out) {
  if (!std::isfinite(value)) {
    out[0] = '0';
    return 1;
  }
  // The longest such text, of the smallest subnormal, takes 47 bytes.
  const std::to_chars_result result = std::to_chars(out, out + kPdfiumRealTextMax, value, std::chars_format::fixed);
  if (result.ec != std::errc()) {
    out[0] = '0';
    return 1;
  }
  return static_cast<size_t>(result.ptr - out);
}

CPdfiumByteString PdfiumRealToString(float value) {
  char text[kPdfiumRealTextMax];
  size_t n = PdfiumFormatReal(value, text);
  return CPdfiumByteString(text, n);
}
