/*
 * Converts list numbers to repeated-letter labels and back, counting from one base letter.
 */
#include "layout/text/letter_numbering.h"

std::wstring CLetterNumbering::Format(uint32_t n) const {
  // 28 gives q = 1, r = 2: "bb". 26 gives r = 0, so the last letter is written q = 1 time: "z".
  const uint32_t q = n / 26;
  const uint32_t r = n % 26;
  if (r != 0) return std::wstring(q + 1, static_cast<wchar_t>(baseLetter + r - 1));
  return std::wstring(q, static_cast<wchar_t>(baseLetter + 25));
}

uint32_t CLetterNumbering::Parse(const std::wstring& text) const {
  if (text.empty()) return 0;
  // "bb" gives 1 + 52 - 25 = 28.
  return (static_cast<uint32_t>(text[0]) - baseLetter) + 26u * static_cast<uint32_t>(text.size()) - 25u;
}

bool CLetterNumbering::IsValid(const std::wstring& text) const {
  for (wchar_t c : text) {
    const uint32_t code = static_cast<uint32_t>(c);
    if (code < baseLetter || code > baseLetter + 25) return false;
  }
  return true;
}
