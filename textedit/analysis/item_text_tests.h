#pragma once

// Text tests of the block analysis on item and piece texts.

#include <cstdint>
#include <string>

namespace textedit::analysis {

class CTextPiece;

// A number as tables write it: leading blanks, "$" and "￥" skipped,
// trailing blanks and "*" dropped; the rest digits with commas and at most
// one period, neither first nor last ("$ 1,234.50 *" yes; "12.", ",5",
// "1.2.3" no).
bool IsNumberText(const std::wstring& text);
// Removes U+0020 and U+0009 at both ends.
void TrimSpacesAndTabs(std::wstring* text);
// The U+0020 at the start (end) of the piece's text; the text's length
// when it is all blanks.
int32_t CountLeadingBlanks(const CTextPiece& piece);
int32_t CountTrailingBlanks(const CTextPiece& piece);
int32_t CountLeadingBlanks(const std::wstring& text);
int32_t CountTrailingBlanks(const std::wstring& text);
// True when the last character other than U+0020 is c.
bool EndsWithChar(const std::wstring& text, wchar_t c);
// True when the text ends in `end`, possibly followed by blanks and filler
// characters ("Name: __").
bool EndsWithColonLabel(const std::wstring& text, wchar_t end, wchar_t filler);

}  // namespace textedit::analysis
