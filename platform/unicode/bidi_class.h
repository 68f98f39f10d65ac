#pragma once

// Bidirectional character classes, with ICU's numbering (u_charDirection),
// for the layout core's direction tests.

#include <cstdint>

namespace unicode {

enum BidiClassCode : uint8_t {
  kBidiLeftToRight = 0,               // L
  kBidiRightToLeft = 1,               // R
  kBidiEuropeanNumber = 2,            // EN
  kBidiEuropeanNumberSeparator = 3,   // ES
  kBidiEuropeanNumberTerminator = 4,  // ET
  kBidiArabicNumber = 5,              // AN
  kBidiCommonNumberSeparator = 6,     // CS
  kBidiParagraphSeparator = 7,        // B
  kBidiSegmentSeparator = 8,          // S
  kBidiWhiteSpace = 9,                // WS
  kBidiOtherNeutral = 10,             // ON
  kBidiLeftToRightEmbedding = 11,     // LRE
  kBidiLeftToRightOverride = 12,      // LRO
  kBidiArabicLetter = 13,             // AL
  kBidiRightToLeftEmbedding = 14,     // RLE
  kBidiRightToLeftOverride = 15,      // RLO
  kBidiPopDirectionalFormat = 16,     // PDF
  kBidiNonSpacingMark = 17,           // NSM
  kBidiBoundaryNeutral = 18,          // BN
  kBidiFirstStrongIsolate = 19,       // FSI
  kBidiLeftToRightIsolate = 20,       // LRI
  kBidiRightToLeftIsolate = 21,       // RLI
  kBidiPopDirectionalIsolate = 22,    // PDI
};

// The bidirectional class of a code point, 0 to 22 (ICU 72, Unicode 15.0).
// Values that are no code point (above U+10FFFF) answer what ICU gives
// them: left to right.
BidiClassCode BidiClass(uint32_t codePoint);

// True for a strong left-to-right character (class L).
bool IsStrongLeftToRight(uint32_t codePoint);

// True for a strong right-to-left character (class R or AL).
bool IsStrongRightToLeft(uint32_t codePoint);

}  // namespace unicode
