#pragma once

// CEnclosedNumbering: list numbers written with one symbol each from a run
// of consecutive code points (circled or parenthesised numbers, katakana):
// number n is the code point first + n - 1.

#include <cstdint>
#include <string>

#include "layout/model/list_numbering.h"

class CEnclosedNumbering : public CListNumbering {
 public:
  // The `count` symbols from `first`; `sequence` holds them in order.
  CEnclosedNumbering(uint32_t first, uint32_t count);

  // The symbol of n when 1 <= n <= count, else the decimal digits of n.
  std::wstring Format(uint32_t n) const override;
  // 1 for an empty text; the 1-based position of the text's first
  // occurrence in the sequence; otherwise the decimal reading.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character lies in first .. first + count - 1.
  bool IsValid(const std::wstring& text) const override;

  uint32_t first;
  uint32_t count;
  std::wstring sequence;
};
