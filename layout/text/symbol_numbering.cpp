/*
 * Converts between list numbers and a fixed list of symbols, falling back to decimal numbers where
 * no symbol applies.
 */
#include "layout/text/symbol_numbering.h"

#include <utility>

#include "layout/text/decimal_numbering.h"

CSymbolNumbering::CSymbolNumbering(std::vector<std::wstring> symbolList, uint32_t symbolCount)
    : symbols(std::move(symbolList)), count(symbolCount) {
  // Reads the member, as symbolList has been moved from. joined_ is built only here, so a later
  // change to symbols does not reach IsValid.
  for (const std::wstring& symbol : symbols) joined_ += symbol;
}

std::wstring CSymbolNumbering::Format(uint32_t n) const {
  if (n >= 1 && n <= count && n <= symbols.size()) return symbols[n - 1];
  return CDecimalNumbering::FormatDecimal(n);
}

uint32_t CSymbolNumbering::Parse(const std::wstring& text) const {
  // Searches past count as well: a symbol at index 10 reads as 11 even when count is 10.
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (symbols[i] == text) return static_cast<uint32_t>(i + 1);
  }
  return CDecimalNumbering::ReadLeadingInteger(text);
}

bool CSymbolNumbering::IsValid(const std::wstring& text) const {
  // Tests single characters, not whole symbols or their order; an empty text passes.
  for (wchar_t c : text) {
    if (joined_.find(c) == std::wstring::npos) return false;
  }
  return true;
}
