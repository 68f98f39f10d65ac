#pragma once

// Character classes of the word logic: Latin letters, digits, the two
// space characters, punctuation, word-joining marks and CJK characters,
// and the word-boundary test between two neighbouring characters. Each
// test is constant-time.

#include <cstdint>

namespace textedit {

bool IsAsciiLetter(uint32_t c);
bool IsAsciiDigit(uint32_t c);
// ASCII letters, Latin-1 letters (the whole block U+00C0..U+00FF), Latin
// Extended-A/B and Additional, Latin Extended-C/D and the fullwidth Latin
// letters.
bool IsLatinLetter(uint32_t c);
// U+0020 and U+3000 only.
bool IsSpaceChar(uint32_t c);
// Apostrophe, comma, hyphen-minus, full stop, solidus and U+0006.
bool IsWordJoinerChar(uint32_t c);
bool IsPunctuationChar(uint32_t c);
bool IsCjkChar(uint32_t c);
// No boundary between two characters of one kind (ASCII letters, Latin
// letters, digits, spaces, punctuation, word joiners, tested in that
// order); a boundary between any other pair.
bool IsWordBreakBetween(uint32_t previous, uint32_t next);

}  // namespace textedit
