/*
 * Classifies code points through a 128-entry bit table for ASCII and range tests above it. The
 * classes overlap, so one character can answer true to several tests. IsWordBreakBetween applies
 * six of them to both neighbours: sharing one class is enough to keep the two together.
 */
#include "textedit/layout/base/char_classes.h"

#include <array>

namespace textedit {

namespace {

constexpr uint32_t kLetterBit = 1;
constexpr uint32_t kPunctuationBit = 8;
constexpr uint32_t kJoinerBit = 32;

constexpr std::array<uint32_t, 128> MakeAsciiTable() {
  std::array<uint32_t, 128> table{};
  for (uint32_t c = 'A'; c <= 'Z'; ++c) table[c] |= kLetterBit;
  for (uint32_t c = 'a'; c <= 'z'; ++c) table[c] |= kLetterBit;
  for (uint32_t c : {1u, 2u, 3u, 4u, uint32_t('!'), uint32_t('"'), uint32_t('\''), uint32_t('('), uint32_t(')'),
                     uint32_t(','), uint32_t('-'), uint32_t('.'), uint32_t('/'), uint32_t(':'), uint32_t(';'),
                     uint32_t('?'), uint32_t('['), uint32_t(']'), uint32_t('{'), uint32_t('}')}) {
    table[c] |= kPunctuationBit;
  }
  // These bits are added with OR, so an apostrophe ends up with 8 | 32 = 40 and is both
  // punctuation and joiner; U+0006 gets the joiner bit alone.
  for (uint32_t c : {6u, uint32_t('\''), uint32_t(','), uint32_t('-'), uint32_t('.'), uint32_t('/')}) {
    table[c] |= kJoinerBit;
  }
  return table;
}

constexpr std::array<uint32_t, 128> kAsciiTable = MakeAsciiTable();

bool In(uint32_t c, uint32_t low, uint32_t high) { return c >= low && c <= high; }

}  // namespace

// Clearing bit 0x20 folds lower case onto upper case: 'a' 0x61 becomes 0x41, while '{' 0x7B
// becomes 0x5B, just past 'Z', and is refused.
bool IsAsciiLetter(uint32_t c) { return In(c & ~0x20u, 'A', 'Z'); }

bool IsAsciiDigit(uint32_t c) { return In(c, '0', '9'); }

bool IsLatinLetter(uint32_t c) {
  if (c <= 0x7F) return (kAsciiTable[c] & kLetterBit) != 0;
  return In(c, 0xC0, 0xFF) || In(c, 0x100, 0x24F) || In(c, 0x1E00, 0x1EFF) || In(c, 0x2C60, 0x2C7F) ||
         In(c, 0xA720, 0xA7FF) || In(c, 0xFF21, 0xFF3A) || In(c, 0xFF41, 0xFF5A);
}

bool IsSpaceChar(uint32_t c) { return c == 0x20 || c == 0x3000; }

bool IsWordJoinerChar(uint32_t c) { return c <= 0x7F && (kAsciiTable[c] & kJoinerBit) != 0; }

bool IsPunctuationChar(uint32_t c) {
  if (c <= 0x7F) return (kAsciiTable[c] & kPunctuationBit) != 0;
  if (c <= 0xFF) return In(c, 0x80, 0x94) || c == 0x96 || c == 0xB4 || c == 0xB8;
  if (In(c, 0x2000, 0x206F)) {
    return In(c, 0x2010, 0x2013) || In(c, 0x2018, 0x201F) || In(c, 0x2032, 0x2037) || In(c, 0x203C, 0x203E) ||
           c == 0x2044;
  }
  if (In(c, 0x3000, 0x303F)) {
    return In(c, 0x3001, 0x3003) || c == 0x3005 || In(c, 0x3009, 0x3011) || In(c, 0x3014, 0x301B) ||
           In(c, 0x301D, 0x301F);
  }
  if (In(c, 0xFE50, 0xFE6F)) return In(c, 0xFE50, 0xFE5E) || c == 0xFE63;
  if (In(c, 0xFF00, 0xFFEF)) {
    switch (c) {
      case 0xFF01: case 0xFF02: case 0xFF07: case 0xFF08: case 0xFF09: case 0xFF0C: case 0xFF0E:
      case 0xFF0F: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3B: case 0xFF3D: case 0xFF40:
      case 0xFF5B: case 0xFF5C: case 0xFF5D: case 0xFF9E: case 0xFF9F:
        return true;
      default:
        return In(c, 0xFF61, 0xFF65);
    }
  }
  return false;
}

bool IsCjkChar(uint32_t c) {
  // U+3005 passes here and in IsPunctuationChar; the ranges below leave this block out, so this
  // list decides it alone.
  if (In(c, 0x3000, 0x303F)) return c == 0x3005 || c == 0x3006 || In(c, 0x3021, 0x3029) || In(c, 0x3031, 0x3035);
  return In(c, 0x1100, 0x11FF) || In(c, 0x2E80, 0x2FFF) || In(c, 0x3040, 0x9FBF) || In(c, 0xAC00, 0xD7AF) ||
         In(c, 0xF900, 0xFAFF) || In(c, 0xFE30, 0xFE4F) || In(c, 0xFF66, 0xFF9D) || In(c, 0x20000, 0x2A6DF) ||
         In(c, 0x2F800, 0x2FA1F);
}

bool IsWordBreakBetween(uint32_t previous, uint32_t next) {
  if (IsAsciiLetter(previous) && IsAsciiLetter(next)) return false;
  if (IsLatinLetter(previous) && IsLatinLetter(next)) return false;
  if (IsAsciiDigit(previous) && IsAsciiDigit(next)) return false;
  if (IsSpaceChar(previous) && IsSpaceChar(next)) return false;
  if (IsPunctuationChar(previous) && IsPunctuationChar(next)) return false;
  // The joiners other than U+0006 are punctuation as well, so this test matters only for pairs
  // with U+0006, such as U+0006 and a comma.
  if (IsWordJoinerChar(previous) && IsWordJoinerChar(next)) return false;
  // Two ideographs such as U+4E00 and U+4E01 share none of the tested classes and are split, as
  // are 'a' and '1'.
  return true;
}

}  // namespace textedit
