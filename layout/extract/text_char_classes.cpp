/*
 * Sorts single code points into classes with fixed Unicode ranges and, below U+0080, a table of
 * class bits built at compile time. IsTextWithoutBreaks applies these tests to a whole text, and
 * AreOverlappingPieces applies them to the two characters at which words meet. Two lookups turn a
 * spacing accent into its combining mark and a ligature into its letters, answering 0 or an empty
 * view when there is no match. The constant tables are the only shared data, so the functions can
 * be called in any order.
 */
#include "layout/extract/text_char_classes.h"

#include <array>

namespace {

// Class flags of the ASCII table.
enum : uint32_t {
  // Each class is a separate bit, so one character can hold several: a comma has kBreak and
  // kJoiner, 8 + 32 = 40.
  kLetter = 1,
  kDigit = 2,
  kOpening = 4,
  kBreak = 8,
  kDollar = 16,
  kJoiner = 32,
};

constexpr std::array<uint32_t, 128> MakeAsciiTable() {
  std::array<uint32_t, 128> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[c] |= kLetter;
  for (int c = 'a'; c <= 'z'; ++c) table[c] |= kLetter;
  for (int c = '0'; c <= '9'; ++c) table[c] |= kDigit;
  for (char c : {'\1', '\3', '(', '[', '{'}) table[static_cast<unsigned char>(c)] |= kOpening;
  for (char c : {'\1', '\2', '\3', '\4', '!', '"', '\'', '(', ')', ',', '-', '.', '/', ':', ';', '?', '[', ']', '{', '}'})
    table[static_cast<unsigned char>(c)] |= kBreak;
  table['$'] |= kDollar;
  for (char c : {'\6', '\'', ',', '-', '.', '/'}) table[static_cast<unsigned char>(c)] |= kJoiner;
  return table;
}

constexpr std::array<uint32_t, 128> kAsciiTable = MakeAsciiTable();

bool InRange(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

}  // namespace

bool IsEastAsianChar(int32_t v) {
  if (v >= 0 && v < 256) return false;
  if (InRange(v, 0x20000, 0x2A6DF) || InRange(v, 0xFE30, 0xFE4F) || InRange(v, 0xF900, 0xFAFF) ||
      InRange(v, 0xAC00, 0xD7AF) || InRange(v, 0x2F800, 0x2FA1F) || InRange(v, 0x3040, 0x9FBF) ||
      InRange(v, 0x2E80, 0x2FFF) || InRange(v, 0x1100, 0x11FF))
    return true;
  // Of the CJK punctuation block only numerals and iteration or closing marks count. U+3001 is not
  // East Asian here but is break punctuation, while U+3005 is both.
  if (InRange(v, 0x3000, 0x303F)) return InRange(v, 0x3021, 0x3029) || v == 0x3005 || v == 0x3006 || v == 0x3035;
  // Stops at U+FF9D: the half-width sound marks U+FF9E and U+FF9F are break punctuation instead.
  return InRange(v, 0xFF66, 0xFF9D);
}

bool IsCombiningMark(uint32_t value) {
  return (value >= 0x0300 && value <= 0x036F) || (value >= 0x1AB0 && value <= 0x1AFF) ||
         (value >= 0x1DC0 && value <= 0x1DFF) || (value >= 0x20D0 && value <= 0x20FF) ||
         (value >= 0xFE20 && value <= 0xFE2F);
}

bool IsStretchedMark(std::wstring_view text) {
  // Also turns away an empty text, which the loop below would accept.
  if (text.size() < 2) return false;
  for (wchar_t c : text) {
    if (!IsCombiningMark(static_cast<uint32_t>(c))) return false;
  }
  return true;
}

namespace {

bool IsSymbolPiece(uint32_t value) {
  return value == 0x2D || value == 0x3D || (value >= 0x2010 && value <= 0x2015) ||
         (value >= 0x2190 && value <= 0x22FF) || (value >= 0x27F0 && value <= 0x27FF) ||
         (value >= 0x2900 && value <= 0x297F);
}

// Relies on CombiningFormOfAccent giving 0 only for values that are no accent.
bool IsMark(uint32_t value) { return IsCombiningMark(value) || CombiningFormOfAccent(value) != 0; }

}  // namespace

bool AreOverlappingPieces(uint32_t last, uint32_t next) {
  return IsMark(last) || IsMark(next) || last == next || (IsSymbolPiece(last) && IsSymbolPiece(next));
}

uint32_t CombiningFormOfAccent(uint32_t value) {
  switch (value) {
    case 0x0060: return 0x0300;
    case 0x00B4: return 0x0301;
    case 0x02C6: return 0x0302;
    case 0x02DC: return 0x0303;
    case 0x00AF:
    case 0x02C9: return 0x0304;
    case 0x02D8: return 0x0306;
    case 0x02D9: return 0x0307;
    case 0x00A8: return 0x0308;
    case 0x02DA: return 0x030A;
    case 0x02DD: return 0x030B;
    case 0x02C7: return 0x030C;
    case 0x00B8: return 0x0327;
    case 0x02DB: return 0x0328;
    default: return 0;
  }
}

bool IsAccentableLetter(uint32_t value) {
  if (value < 0x80) return (value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z');
  // The multiplication sign U+00D7 and division sign U+00F7 sit among the Latin-1 letters.
  if (value >= 0xC0 && value <= 0x24F) return value != 0xD7 && value != 0xF7;
  return (value >= 0x391 && value <= 0x3C9) || value == 0x237;
}

bool IsBreakPunctuation(int32_t value) {
  // The mask leaves 0 to 0xFFFF, so a negative value cannot index the table, and 0x1002C is judged
  // as the comma 0x2C.
  const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFF);
  if (c < 128) return (kAsciiTable[c] & kBreak) != 0;
  if (c < 256) return InRange(c, 0x80, 0x94) || c == 0x96 || c == 0xB4 || c == 0xB8;
  if (InRange(c, 0x2000, 0x206F))
    return InRange(c, 0x2010, 0x2013) || InRange(c, 0x2018, 0x201F) || InRange(c, 0x2032, 0x2037) ||
           InRange(c, 0x203C, 0x203E) || c == 0x2044;
  if (InRange(c, 0x3000, 0x303F))
    return InRange(c, 0x3001, 0x3003) || c == 0x3005 || InRange(c, 0x3009, 0x3011) || InRange(c, 0x3014, 0x301B) ||
           InRange(c, 0x301D, 0x301F);
  if (InRange(c, 0xFE50, 0xFE6F)) return InRange(c, 0xFE50, 0xFE5E) || c == 0xFE63;
  if (InRange(c, 0xFF00, 0xFFEF)) {
    switch (c) {
      case 0xFF01: case 0xFF02: case 0xFF07: case 0xFF08: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF0F:
      case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3B: case 0xFF3D: case 0xFF40: case 0xFF5B: case 0xFF5C:
      case 0xFF5D: case 0xFF9E: case 0xFF9F:
        return true;
      default:
        return InRange(c, 0xFF61, 0xFF65);
    }
  }
  return false;
}

bool IsTextWithoutBreaks(std::wstring_view text) {
  for (wchar_t ch : text) {
    const int32_t c = static_cast<int32_t>(ch);
    if (c >= 256 && IsEastAsianChar(c)) return false;
    if (IsBreakPunctuation(c)) return false;
    // Of the joiners only code 6 is decided here, since the others are break punctuation too. The
    // lower bound keeps a negative wchar_t from indexing the table.
    if (c >= 0 && c < 128 && (kAsciiTable[c] & kJoiner) != 0) return false;
  }
  return true;
}

std::u32string_view LigatureLetters(uint32_t value) {
  // Ordered by code point from U+FB00: U+FB03 gives index 3, "ffi". The array is static, so the
  // returned view outlives the call.
  static constexpr std::u32string_view kLetters[] = {U"ff", U"fi", U"fl", U"ffi", U"ffl", U"st", U"st"};
  if (value < 0xFB00 || value > 0xFB06) return {};
  return kLetters[value - 0xFB00];
}

bool IsControlChar(int32_t value) { return value < 0x20 || (value >= 0x7F && value <= 0x9F); }
