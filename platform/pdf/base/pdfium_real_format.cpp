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

namespace {

// Writes the value whose shortest scientific text is [scientific, end)
// without exponent, and returns the length.
size_t PlainFromScientific(const char* scientific, const char* end, char* out) {
  const char* p = scientific;
  size_t length = 0;
  if (*p == '-') out[length++] = *p++;
  char digits[24];
  size_t count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.' && count < sizeof digits) digits[count++] = *p;
  }
  int exponent = 0;
  if (p < end) {
    const char* from = p + 1;
    if (from < end && *from == '+') ++from;
    std::from_chars(from, end, exponent);
  }
  if (count == 1 && digits[0] == '0') {
    out[length++] = '0';
    return length;
  }
  // The value is d1.d2...dn x 10^exponent.
  if (exponent >= static_cast<int>(count) - 1) {
    std::memcpy(out + length, digits, count);
    length += count;
    for (int i = static_cast<int>(count) - 1; i < exponent; ++i) out[length++] = '0';
  } else if (exponent >= 0) {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    std::memcpy(out + length, digits, whole);
    length += whole;
    out[length++] = '.';
    std::memcpy(out + length, digits + whole, count - whole);
    length += count - whole;
  } else {
    out[length++] = '0';
    out[length++] = '.';
    for (int i = -1; i > exponent; --i) out[length++] = '0';
    std::memcpy(out + length, digits, count);
    length += count;
  }
  return length;
}

// The shortest text of `value` in `out`, "0" when it has none.
template <typename Real>
size_t FormatShortest(Real value, char* out) {
  if (!std::isfinite(value)) {
    out[0] = '0';
    return 1;
  }
  // The fewest significant digits that read back as the value, from the
  // scientific form, then written out without exponent (1e+11 becomes
  // 100000000000, not the float's exact 99999997952).
  char scientific[40];
  const std::to_chars_result result =
      std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
  if (result.ec != std::errc()) {
    out[0] = '0';
    return 1;
  }
  return PlainFromScientific(scientific, result.ptr, out);
}

}  // namespace

size_t PdfiumFormatRealShortest(float value, char* out) { return FormatShortest(value, out); }

size_t PdfiumFormatExactRealShortest(double value, char* out) {
  // Outside this range the text could outgrow the buffer; such values are
  // written from their float.
  const double magnitude = std::fabs(value);
  if (!(magnitude < kPdfiumExactRealLimit) || (magnitude != 0.0 && magnitude < 1.0 / kPdfiumExactRealLimit)) {
    return FormatShortest(static_cast<float>(value), out);
  }
  return FormatShortest(value, out);
}

CPdfiumByteString PdfiumRealToString(float value) {
  char text[kPdfiumRealTextMax];
  size_t n = PdfiumFormatReal(value, text);
  return CPdfiumByteString(text, n);
}
