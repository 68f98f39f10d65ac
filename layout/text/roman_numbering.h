#pragma once

// CRomanNumbering: list numbers written as roman numerals, in upper or
// lower case, with U+2181 (5000) and U+2182 (10000) above the thousands.

#include <cstdint>
#include <string>

#include "layout/model/list_numbering.h"

class CRomanNumbering : public CListNumbering {
 public:
  explicit CRomanNumbering(bool upperCase) : upper(upperCase ? 1u : 0u) {}

  // The numeral from the largest value down: U+2182 for each 10000; M and
  // U+2182 for 9000, or U+2181 for each 5000 and M with U+2181 for 4000,
  // else M for each 1000; then CM, D, CD, C, XC, L, XL, X, IX, V, IV, I as
  // usual. Lower-cased for a lower-case format (U+2181 and U+2182 stay).
  std::wstring Format(uint32_t n) const override;
  // The value of a numeral (a lower-case format reads either case, an
  // upper-case one upper case only); 0 for an empty text, an unknown
  // character, more than one V, L or D, five I, X or C in a row, or a
  // value outside 1 to 49999.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character is one of MDCLXVI (mdclxvi for a lower-case format),
  // U+2182 or U+2181.
  bool IsValid(const std::wstring& text) const override;

  // 1 upper case, 0 lower case.
  uint32_t upper;
};
