// The character classes of the text page builder.

#include <gtest/gtest.h>

#include "layout/extract/text_char_classes.h"

namespace {

// Most ranges are probed at an edge and just past it, such as 0x11FF in and 0x1200 out, so a bound
// moved by one fails here.
TEST(TextCharClasses, EastAsianRanges) {
  const struct {
    int32_t value;
    bool expected;
  } cases[] = {
      {0x41, false},    {0xFF, false},    {0x1100, true},   {0x11FF, true},   {0x1200, false}, {0x2E80, true},
      {0x3000, false},  {0x3004, false},  {0x3005, true},   {0x3006, true},   {0x3007, false}, {0x3021, true},
      {0x3029, true},   {0x302A, false},  {0x3035, true},   {0x3040, true},   {0x4E00, true},  {0x9FBF, true},
      {0x9FC0, false},  {0xAC00, true},   {0xD7AF, true},   {0xD7B0, false},  {0xF900, true},  {0xFE30, true},
      {0xFE50, false},  {0xFF65, false},  {0xFF66, true},   {0xFF9D, true},   {0xFF9E, false}, {0x20000, true},
      {0x2A6DF, true},  {0x2A6E0, false}, {0x2F800, true},  {-5, false},
  };
  // The hex output names the failing row as the table spells it; -5 would show as fffffffb.
  for (const auto& c : cases) EXPECT_EQ(IsEastAsianChar(c.value), c.expected) << std::hex << c.value;
}

// 0x13001 is expected true because its low 16 bits are 0x3001, itself a true row.
TEST(TextCharClasses, BreakPunctuationLooksAtTheLow16Bits) {
  const struct {
    int32_t value;
    bool expected;
  } cases[] = {
      {'-', true},     {'.', true},     {'_', false},    {'$', false},    {'a', false},   {1, true},
      {5, false},      {0x94, true},    {0x95, false},   {0x96, true},    {0xB4, true},   {0xB8, true},
      {0xE9, false},   {0x2013, true},  {0x2014, false}, {0x201F, true},  {0x2044, true}, {0x3001, true},
      {0x3004, false}, {0x3005, true},  {0x3012, false}, {0x301C, false}, {0xFE63, true}, {0xFE64, false},
      {0xFF01, true},  {0xFF03, false}, {0xFF61, true},  {0xFF9F, true},  {0x13001, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBreakPunctuation(c.value), c.expected) << std::hex << c.value;
}

TEST(TextCharClasses, TextWithoutBreaks) {
  // An empty text holds no character that could break it, so it passes.
  EXPECT_TRUE(IsTextWithoutBreaks(L""));
  EXPECT_TRUE(IsTextWithoutBreaks(L"plain"));
  EXPECT_TRUE(IsTextWithoutBreaks(L"\u00E9"));
  // Lying beyond Latin-1 is not enough to make a letter a break.
  EXPECT_TRUE(IsTextWithoutBreaks(L"\u0416\u043E"));
  EXPECT_FALSE(IsTextWithoutBreaks(L"don't"));
  EXPECT_FALSE(IsTextWithoutBreaks(L"a/b"));
  // One East Asian character is enough: U+4E2D lies between 0x4E00 and 0x9FBF, both true in the
  // first table.
  EXPECT_FALSE(IsTextWithoutBreaks(L"\u4E2D"));
  // A break in last place counts too.
  EXPECT_FALSE(IsTextWithoutBreaks(L"x\u201D"));
}

}  // namespace
