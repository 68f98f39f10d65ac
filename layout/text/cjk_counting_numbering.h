#pragma once

// CCjkCountingNumbering: list numbers in a CJK counting notation: digit
// symbols with units of ten, hundred and thousand inside groups of four
// decimal digits, and large units of 10^4 and 10^8 closing the groups
// (二十三, 一千零五, 一万二千).

#include <cstdint>
#include <string>
#include <vector>

#include "layout/model/list_numbering.h"

class CCjkCountingNumbering : public CListNumbering {
 public:
  // One unit character and the value it multiplies by; a large unit
  // closes a group of four digits.
  struct Unit {
    uint32_t character = 0;
    uint32_t multiplier = 0;
    bool large = false;
  };

  // `digits`: the symbols of 0 to 9; `units`: an empty entry, then the
  // symbols of 10, 100 and 1000; `bigUnits`: an empty entry, then those of
  // 10^4 and 10^8. The unit table gets the first character of units 1 to
  // 3 (10, 100, 1000) and of big units 1 and 2 (10^4, 10^8, large); the
  // allowed characters are all digits, units and big units in order.
  // Missing entries are left out of both.
  CCjkCountingNumbering(std::vector<std::wstring> digits, std::vector<std::wstring> units,
                        std::vector<std::wstring> bigUnits);

  // The zero symbol for 0; empty from 2^31 on; otherwise the groups of
  // four digits from the lowest, each non-zero group as its digits with
  // their units (one zero symbol for a run of zero digits between others)
  // followed by its large unit, and a zero symbol in front of a lower
  // group below 1000.
  std::wstring Format(uint32_t n) const override;
  // Digit symbols set the pending digit (the last character adds its
  // digit); a unit adds multiplier x pending digit to the section, a large
  // unit adds multiplier x (section + digit) to the total and clears the
  // section; any other character counts as a unit of 1. Unsigned 32-bit
  // arithmetic; 0 for an empty text.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character occurs among the allowed characters.
  bool IsValid(const std::wstring& text) const override;

  std::vector<Unit> unitTable;
  std::vector<std::wstring> digits;
  std::vector<std::wstring> smallUnits;
  std::vector<std::wstring> largeUnits;
  std::wstring allowed;

 private:
  // The text of one group 1 to 9999.
  std::wstring FormatGroup(uint32_t group) const;
  // The first character of the zero symbol.
  std::wstring ZeroChar() const;
};
