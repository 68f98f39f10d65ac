/*
 * Converts between list numbers and a run of consecutive symbols, falling back to decimal for what
 * the run cannot express.
 */
#include "layout/text/enclosed_numbering.h"

#include "layout/text/decimal_numbering.h"

CEnclosedNumbering::CEnclosedNumbering(uint32_t firstSymbol, uint32_t symbolCount)
    : first(firstSymbol), count(symbolCount) {
  sequence.reserve(count);
  for (uint32_t i = 0; i < count; ++i) sequence.push_back(static_cast<wchar_t>(first + i));
}

std::wstring CEnclosedNumbering::Format(uint32_t n) const {
  // With first = 0x2460 and count = 20, 3 gives U+2462, while 0 and 21 are written as decimals.
  if (n >= 1 && n <= count) return std::wstring(1, static_cast<wchar_t>(first + n - 1));
  return CDecimalNumbering::FormatDecimal(n);
}

uint32_t CEnclosedNumbering::Parse(const std::wstring& text) const {
  if (text.empty()) return 1;
  const size_t position = sequence.find(text);
  if (position != std::wstring::npos) return static_cast<uint32_t>(position + 1);
  return CDecimalNumbering::ReadLeadingInteger(text);
}

bool CEnclosedNumbering::IsValid(const std::wstring& text) const {
  for (wchar_t c : text) {
    const uint32_t code = static_cast<uint32_t>(c);
    // Comparing with first beforehand keeps the unsigned subtraction from wrapping.
    if (code < first || code - first >= count) return false;
  }
  return true;
}
