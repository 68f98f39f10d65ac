/*
 * Answers charset questions by walking small constant tables from the top and returning at the
 * first row that fits. A key without a row is a normal case, not an error: each lookup then has
 * its own fallback, such as the default charset, the ANSI charset or the number written in digits.
 * The functions keep no state, so they can be called in any order and from any thread.
 */
#include "fonts/charset_tables.h"

#include <iterator>

namespace {

struct CharsetNameRow {
  uint32_t charset;
  const char* name;
};

constexpr CharsetNameRow kCharsetNames[] = {
    {0, "ANSI"},          {1, "Default"},   {2, "Symbol"},     {77, "MAC"},       {128, "Shiftjis"},
    {129, "Hangul"},      {130, "Johab"},   {134, "GB2312"},   {136, "Chinese-BIG5"}, {161, "Greek"},
    {162, "Turkish"},     {163, "Vietnamese"}, {177, "Hebrew"}, {178, "Arabic"},  {186, "Baltic"},
    {204, "Russian"},     {222, "Thai"},    {238, "EastEurope"}, {255, "OEM"},
};

// The Unicode ranges of the charsets, both ends included; charsets in
// ascending order, each charset's ranges in their order of search.
struct CharsetRange {
  uint32_t charset;
  int32_t first;
  int32_t last;
};

// No two of these ranges overlap, so row order does not change an answer at present. A new range
// that overlaps another would lose to whichever row stands first. The gaps count too: U+00E9 lies
// between 0x007F and 0x0100, matches nothing and gets the default charset.
constexpr CharsetRange kCharsetRanges[] = {
    {0, 0x0000, 0x007F},
    {128, 0x3040, 0x309F}, {128, 0x30A0, 0x30FF}, {128, 0x31F0, 0x31FF}, {128, 0xFF00, 0xFFEF},
    {129, 0xAC00, 0xD7AF}, {129, 0x1100, 0x11FF}, {129, 0x3130, 0x318F},
    {134, 0x4E00, 0x9FA5}, {134, 0xE7C7, 0xE7F3}, {134, 0x3000, 0x303F}, {134, 0x2000, 0x206F},
    {161, 0x0370, 0x03FF}, {161, 0x1F00, 0x1FFF},
    {163, 0x1E00, 0x1EFF},
    {177, 0x0590, 0x05FF},
    {178, 0x0600, 0x06FF}, {178, 0xFB50, 0xFEFC},
    {204, 0x0400, 0x04FF},
    {222, 0x0E00, 0x0E7F},
    {238, 0x0100, 0x024F},
};

struct CodePageRow {
  uint16_t codePage;
  uint32_t charset;
};

// Some charsets here, such as 254 and 78, have no row in kCharsetNames, so CharsetName prints them
// as digits.
constexpr CodePageRow kCodePages[] = {
    {0, 1},       {42, 2},      {437, 254},   {850, 255},   {874, 222},   {932, 128},   {936, 134},
    {949, 129},   {950, 136},   {1250, 238},  {1251, 204},  {1252, 0},    {1253, 161},  {1254, 162},
    {1255, 177},  {1256, 178},  {1257, 186},  {1258, 163},  {1361, 130},  {10000, 77},  {10001, 78},
    {10002, 81},  {10003, 79},  {10004, 84},  {10005, 83},  {10006, 85},  {10007, 89},  {10008, 80},
    {10021, 87},  {10029, 88},  {10081, 86},
};

struct AnsiCodePageRow {
  uint32_t codePage;
  uint32_t charset;
};

// Unlike kCodePages this table has no row for page 0, so page 0 gives charset 0 here but 1 through
// CodePageToCharset.
constexpr AnsiCodePageRow kAnsiCodePages[] = {
    {932, 128},  {936, 134},  {949, 129},  {950, 136},  {874, 222},  {1250, 238}, {1251, 204}, {1252, 0},
    {1253, 161}, {1254, 162}, {1255, 177}, {1256, 178}, {1257, 186}, {1258, 163}, {1361, 130},
};

// The ANSI code page the host reports.
constexpr uint32_t kSystemAnsiCodePage = 0;

}  // namespace

std::string CharsetName(uint32_t charset) {
  for (const CharsetNameRow& row : kCharsetNames) {
    if (row.charset == charset) return row.name;
  }
  return std::to_string(charset);
}

std::string FontTypeName(uint32_t fontType) {
  static constexpr const char* kNames[] = {"Type1", "MMTyp1", "TrueType", "Type3", "CIDType0", "CIDType2"};
  // The type is unsigned, so this one comparison bounds the index at both ends.
  return fontType < std::size(kNames) ? kNames[fontType] : "";
}

// A negative code point fails every lower bound, as all of them are 0 or more, and ends at the
// default charset.
uint32_t GetCharsetForUnicode(int32_t codePoint) {
  for (const CharsetRange& range : kCharsetRanges) {
    if (codePoint >= range.first && codePoint <= range.last) return range.charset;
  }
  return kCharsetDefault;
}

uint32_t CodePageToCharset(uint16_t codePage) {
  for (const CodePageRow& row : kCodePages) {
    if (row.codePage == codePage) return row.charset;
  }
  return kCharsetDefault;
}

uint32_t CharsetFromAnsiCodePage(uint32_t codePage) {
  for (const AnsiCodePageRow& row : kAnsiCodePages) {
    if (row.codePage == codePage) return row.charset;
  }
  return kCharsetAnsi;
}

uint32_t CharsetFromSystemCodePage() { return CharsetFromAnsiCodePage(kSystemAnsiCodePage); }

// Johab (130) does not count as CJK here, although it has a name and a code page.
bool IsCjkCharset(uint32_t charset) {
  return charset == kCharsetShiftJis || charset == kCharsetHangul || charset == kCharsetGb2312 ||
         charset == kCharsetBig5;
}
