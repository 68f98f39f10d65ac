// Charset names, Unicode ranges and code pages.

#include <gtest/gtest.h>

#include "fonts/charset_tables.h"

namespace {

// A charset without a name gives its number in decimal. The largest 32-bit value must print as
// unsigned, not as -1. Font types 6 and 7 have no name and give an empty string.
TEST(CharsetTables, NamesAndFontTypeNames) {
  const struct {
    uint32_t charset;
    const char* name;
  } names[] = {{0, "ANSI"},   {1, "Default"},      {2, "Symbol"},   {77, "MAC"}, {128, "Shiftjis"},
               {134, "GB2312"}, {136, "Chinese-BIG5"}, {238, "EastEurope"}, {255, "OEM"}, {7, "7"},
               {4294967295u, "4294967295"}};
  for (const auto& c : names) EXPECT_EQ(CharsetName(c.charset), c.name) << c.charset;

  const char* types[] = {"Type1", "MMTyp1", "TrueType", "Type3", "CIDType0", "CIDType2", "", ""};
  for (uint32_t t = 0; t < 8; ++t) EXPECT_EQ(FontTypeName(t), types[t]) << t;
}

// Several cases mark where a range ends: 0x9FA5 still gives 134 and 0x9FA6 falls back to 1, as do
// 0xFEFD after 0xFEFC, a negative code point and one above 0xFFFF. Neighbouring kinds of character
// can differ, such as 0x3002 with 134 and 0x3041 with 128.
TEST(CharsetTables, UnicodeRangesGiveTheirCharset) {
  const struct {
    int32_t codePoint;
    uint32_t charset;
  } cases[] = {
      {0x41, 0},     {0x00, 0},     {0x7F, 0},     {0xE9, 1},     {0x107, 238},  {0x24F, 238},  {0x416, 204},
      {0x2014, 134}, {0x3002, 134}, {0xFF21, 128}, {0x3041, 128}, {0xAC00, 129}, {0x1100, 129}, {0x4E00, 134},
      {0x9FA5, 134}, {0x9FA6, 1},   {0x3B1, 161},  {0x1F00, 161}, {0x1EA0, 163}, {0x5D0, 177},  {0x627, 178},
      {0xFEFC, 178}, {0xFEFD, 1},   {0xE01, 222},  {0x915, 1},    {0x1F600, 1},  {-1, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(GetCharsetForUnicode(c.codePoint), c.charset) << std::hex << c.codePoint;
}

// Code page 0 and UTF-8 (65001) have no charset of their own and give 1.
TEST(CharsetTables, CodePagesGiveTheirCharset) {
  const struct {
    uint16_t codePage;
    uint32_t charset;
  } cases[] = {{0, 1},      {932, 128},   {10008, 80}, {10007, 89}, {65001, 1}, {1252, 0},
               {1251, 204}, {42, 2},      {437, 254},  {1361, 130}, {10081, 86}};
  for (const auto& c : cases) EXPECT_EQ(CodePageToCharset(c.codePage), c.charset) << c.codePage;

  // The system-code-page mapping gives 0 where the table above gives 1.
  EXPECT_EQ(CharsetFromSystemCodePage(), 0u);
  EXPECT_EQ(CharsetFromAnsiCodePage(936), 134u);
  // The two mappings disagree on 437, 0 here and 254 below, so one cannot stand in for the other.
  EXPECT_EQ(CharsetFromAnsiCodePage(437), 0u);
  EXPECT_EQ(CodePageToCharset(437), 254u);
}

}  // namespace
