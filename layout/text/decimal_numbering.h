#pragma once

// CDecimalNumbering: list numbers written with the ASCII digits 0 to 9.

#include <cstdint>
#include <string>

#include "layout/model/list_numbering.h"

class CDecimalNumbering : public CListNumbering {
 public:
  CDecimalNumbering() = default;

  // The decimal digits of n, without leading zeros.
  std::wstring Format(uint32_t n) const override;
  // ReadLeadingInteger of the text.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character is an ASCII digit.
  bool IsValid(const std::wstring& text) const override;

  // The leading base-10 integer of a text, as the C library's string to
  // integer conversion reads it (leading white space and one sign
  // accepted, reading stops at the first other character), as an unsigned
  // 32-bit value; 0 when the text does not start with a number or the
  // number does not fit a signed 32-bit integer. The other formats fall
  // back on it.
  static uint32_t ReadLeadingInteger(const std::wstring& text);
  // The decimal digits of n.
  static std::wstring FormatDecimal(uint32_t n);
};
