#pragma once

// CDigitSymbolNumbering: list numbers written digit by digit, each decimal
// digit with its own symbol (the ideographic digits 〇 to 九).

#include <cstdint>
#include <string>
#include <vector>

#include "layout/model/list_numbering.h"

class CDigitSymbolNumbering : public CListNumbering {
 public:
  // The symbols of the digits 0 to 9.
  explicit CDigitSymbolNumbering(std::vector<std::wstring> digitSymbols);

  // The symbols of n's digits, most significant first: the digits taken
  // from the last, each symbol appended, and the whole text reversed; empty
  // for 0.
  std::wstring Format(uint32_t n) const override;
  // Reads from the left, value x 10 + the digit whose symbol is exactly
  // the character, and answers the value so far at the first character
  // that is no digit symbol; 0 for an empty text.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character occurs in the concatenated digit symbols.
  bool IsValid(const std::wstring& text) const override;

  std::vector<std::wstring> digits;

 private:
  std::wstring joined_;
};
