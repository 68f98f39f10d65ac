// Character classes and the word-boundary test.

#include <gtest/gtest.h>

#include "textedit/layout/base/char_classes.h"

namespace textedit {
namespace {

// Two characters of one class stay together, such as the full-width letter 0xFF21 with 'Z' or the
// two kinds of space. CJK characters break between each other, and so do two equal '#'.
TEST(CharClasses, WordBreakBetweenPairs) {
  const struct {
    uint32_t a, b;
    bool expected;
  } cases[] = {
      {'a', 'b', false},       {'1', '2', false},     {0xE9, 'x', false},      {'a', '1', true},
      {0x4E00, 0x4E01, true},  {',', '.', false},     {0x20, 0x3000, false},   {'a', '-', true},
      {'\'', '-', false},      {'a', ' ', true},      {0xFF21, 'Z', false},    {'#', '#', true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWordBreakBetween(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// Neighbouring codes can differ: the opening bracket 0x3008 is not punctuation here, the closing
// one 0x3009 is.
TEST(CharClasses, PunctuationRanges) {
  const struct {
    uint32_t c;
    bool expected;
  } cases[] = {
      {0x3008, false}, {0x3009, true},  {0xFF0D, false}, {0x95, false}, {0x94, true},  {0x2014, false},
      {0x2026, false}, {0x2013, true},  {'+', false},    {'?', true},   {0xFE63, true}, {0xFF61, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPunctuationChar(c.c), c.expected) << std::hex << c.c;
  EXPECT_TRUE(IsCjkChar(0x3005));
  EXPECT_FALSE(IsCjkChar(0x3001));
  EXPECT_TRUE(IsCjkChar(0xAC00));
  // 0xD7 is the multiplication sign, yet it counts as a letter.
  EXPECT_TRUE(IsLatinLetter(0xD7));
  EXPECT_FALSE(IsSpaceChar('\t'));
}

}  // namespace
}  // namespace textedit
