/*
 * Sorts characters into direction classes by their Unicode bidirectional class, and gives a word
 * the smallest class found in it. The numeric order of the classes is therefore a priority: one
 * right-to-left letter decides a whole word, and a number class survives only where nothing else
 * occurs.
 */
#include "layout/text/direction_classes.h"

#include <algorithm>

#include "platform/unicode/bidi_class.h"

DirectionClass DirectionClassOf(uint32_t codePoint) {
  switch (unicode::BidiClass(codePoint)) {
    case unicode::kBidiRightToLeft:
    case unicode::kBidiArabicLetter:
    case unicode::kBidiRightToLeftEmbedding:
    case unicode::kBidiRightToLeftOverride:
    case unicode::kBidiRightToLeftIsolate:
      return kDirectionRightToLeft;
    case unicode::kBidiLeftToRight:
    case unicode::kBidiLeftToRightEmbedding:
    case unicode::kBidiLeftToRightOverride:
    case unicode::kBidiLeftToRightIsolate:
      return kDirectionLeftToRight;
    case unicode::kBidiEuropeanNumber:
    case unicode::kBidiEuropeanNumberSeparator:
    case unicode::kBidiEuropeanNumberTerminator:
    // Arabic digits count as numbers here, so a word made of them alone is not right to left.
    case unicode::kBidiArabicNumber:
      return kDirectionNumber;
    default:
      return kDirectionNeutral;
  }
}

DirectionClass WordDirectionClass(const std::wstring& text) {
  DirectionClass smallest = kDirectionNumber;
  for (wchar_t c : text) {
    smallest = std::min(smallest, DirectionClassOf(static_cast<uint32_t>(c)));
    // No class is below 0, so the remaining characters cannot change the result.
    if (smallest == kDirectionRightToLeft) break;
  }
  return smallest;
}

bool IsRightToLeftChar(uint32_t codePoint) { return DirectionClassOf(codePoint) == kDirectionRightToLeft; }
