/*
 * Writes and reads positional decimal numbers with a caller's own ten digit symbols, whose index
 * is their value.
 */
#include "layout/text/digit_symbol_numbering.h"

#include <algorithm>
#include <utility>

CDigitSymbolNumbering::CDigitSymbolNumbering(std::vector<std::wstring> digitSymbols) : digits(std::move(digitSymbols)) {
  for (const std::wstring& symbol : digits) joined_ += symbol;
}

std::wstring CDigitSymbolNumbering::Format(uint32_t n) const {
  std::wstring text;
  if (digits.size() < 10) return text;
  // Digits are gathered lowest first, 5, 0, 3 for 305, then turned around character by character.
  // Zero never enters the loop and gives an empty text.
  for (; n != 0; n /= 10) text += digits[n % 10];
  std::reverse(text.begin(), text.end());
  return text;
}

uint32_t CDigitSymbolNumbering::Parse(const std::wstring& text) const {
  uint32_t value = 0;
  for (wchar_t c : text) {
    size_t digit = 0;
    while (digit < digits.size() && !(digits[digit].size() == 1 && digits[digit][0] == c)) ++digit;
    // The first character that is no digit symbol ends the number, and the value read so far is
    // returned.
    if (digit >= digits.size() || digit > 9) return value;
    value = value * 10u + static_cast<uint32_t>(digit);
  }
  return value;
}

bool CDigitSymbolNumbering::IsValid(const std::wstring& text) const {
  for (wchar_t c : text) {
    if (joined_.find(c) == std::wstring::npos) return false;
  }
  return true;
}
