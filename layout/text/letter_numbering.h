#pragma once

// CLetterNumbering: list numbers written with the letters a to z (or A to
// Z): 1 is a, 26 is z, 27 is aa, 52 is zz, 53 is aaa.

#include <cstdint>
#include <string>

#include "layout/model/list_numbering.h"

class CLetterNumbering : public CListNumbering {
 public:
  // Upper case starts at A, lower case at a.
  explicit CLetterNumbering(bool upper) : baseLetter(upper ? U'A' : U'a') {}

  // The letter baseLetter + (n - 1) mod 26, written ceil(n / 26) times;
  // empty for 0.
  std::wstring Format(uint32_t n) const override;
  // (first character - baseLetter) + 26 x length - 25 in unsigned 32-bit
  // arithmetic: only the first character and the length count, so "ab"
  // reads as "aa". 0 for an empty text.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character is one of the 26 letters from baseLetter.
  bool IsValid(const std::wstring& text) const override;

  uint32_t baseLetter;
};
