#pragma once

// The direction classes of the right-to-left pass, from the Unicode
// bidirectional classes: 0 right to left (R, AL, RLE, RLO, RLI), 1 left to
// right (L, LRE, LRO, LRI), 2 neutral (separators, white space, other
// neutrals, marks, the pops and FSI), 3 number (EN, ES, ET, AN).

#include <cstdint>
#include <string>

enum DirectionClass : uint32_t {
  kDirectionRightToLeft = 0,
  kDirectionLeftToRight = 1,
  kDirectionNeutral = 2,
  kDirectionNumber = 3,
};

// The class of one code point.
DirectionClass DirectionClassOf(uint32_t codePoint);

// The class of a word: the smallest class among its characters, 3 for an
// empty text.
DirectionClass WordDirectionClass(const std::wstring& text);

// True for a code point of class 0.
bool IsRightToLeftChar(uint32_t codePoint);
