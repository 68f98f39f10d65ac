#pragma once

// CSymbolNumbering: list numbers written with a list of symbols, number n
// being the n-th symbol (the heavenly stems, the earthly branches).

#include <cstdint>
#include <string>
#include <vector>

#include "layout/model/list_numbering.h"

class CSymbolNumbering : public CListNumbering {
 public:
  // The symbols of 1, 2, ...; numbers up to `count` are written with them.
  CSymbolNumbering(std::vector<std::wstring> symbolList, uint32_t symbolCount);

  // symbols[n - 1] when 1 <= n <= count (and a symbol exists), else the
  // decimal digits of n.
  std::wstring Format(uint32_t n) const override;
  // The 1-based index of the first symbol equal to the whole text, else
  // the decimal reading.
  uint32_t Parse(const std::wstring& text) const override;
  // Every character occurs in the concatenated symbols.
  bool IsValid(const std::wstring& text) const override;

  std::vector<std::wstring> symbols;
  uint32_t count;

 private:
  // All symbols in order, for IsValid.
  std::wstring joined_;
};
