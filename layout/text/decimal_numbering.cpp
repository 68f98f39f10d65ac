/*
 * Formats and parses plain decimal list numbers through two static helpers that need no object.
 */
#include "layout/text/decimal_numbering.h"

#include <cstdint>

std::wstring CDecimalNumbering::Format(uint32_t n) const { return FormatDecimal(n); }

uint32_t CDecimalNumbering::Parse(const std::wstring& text) const { return ReadLeadingInteger(text); }

// An empty text is valid, and Parse reads it as 0.
bool CDecimalNumbering::IsValid(const std::wstring& text) const {
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
  }
  return true;
}

uint32_t CDecimalNumbering::ReadLeadingInteger(const std::wstring& text) {
  size_t i = 0;
  // The C locale's white space.
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return 0;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Past the signed 32-bit range the conversion overflows: no number.
    if (value > INT64_C(2147483648)) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  // Negative numbers wrap: "-1" returns 4294967295.
  return static_cast<uint32_t>(static_cast<int32_t>(value));
}

// Ten places hold the largest value, 4294967295, and the do loop writes one digit even for 0.
std::wstring CDecimalNumbering::FormatDecimal(uint32_t n) {
  wchar_t digits[10];
  size_t count = 0;
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + n % 10);
    n /= 10;
  } while (n != 0);
  return std::wstring(std::make_reverse_iterator(digits + count), std::make_reverse_iterator(digits));
}
