// The measuring and geometry services the writers call.

#include <gtest/gtest.h>

#include "layout/extract/graphic_region_list.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_measure.h"

namespace {

TEST(TextMeasure, WidthsFollowTheFontStyleAndSnappedSize) {
  float a = GetTextWidth(L"a.b", L"Liberation Serif", false, false, 12);
  EXPECT_GT(a, 0);
  EXPECT_FLOAT_EQ(a, GetTextWidth(L"a,b", L"Liberation Serif", false, false, 12)) << "'.' measures as ','";
  // Sizes snap to the nearest half point before measuring, and a midpoint goes up: 11.74 is
  // measured as 11.5, while 11.75 lies halfway between 11.5 and 12 and is measured as 12.
  EXPECT_FLOAT_EQ(GetTextWidth(L"abc", L"Liberation Serif", false, false, 11.74f),
                  GetTextWidth(L"abc", L"Liberation Serif", false, false, 11.5f));
  EXPECT_FLOAT_EQ(GetTextWidth(L"abc", L"Liberation Serif", false, false, 11.75f),
                  GetTextWidth(L"abc", L"Liberation Serif", false, false, 12.0f));
  EXPECT_NE(GetTextWidth(L"abcdef", L"Liberation Serif", true, false, 12),
            GetTextWidth(L"abcdef", L"Liberation Serif", false, false, 12))
      << "bold is measured in the bold face";
  EXPECT_EQ(GetTextWidth(L"", L"Liberation Serif", false, false, 12), 0.0f);
  TextExtent empty = MeasureTextBounds(L"Liberation Serif", L"", 12);
  EXPECT_EQ(empty.width, 0.0f);
  EXPECT_EQ(empty.height, 0.0f);
  EXPECT_GT(GetTextWidth(L"abc", L"No Such Font Anywhere", false, false, 12), 0) << "the default font";
}

TEST(RegionHelpers, OverlapShareOfTheFirstRectangle) {
  const CPdfiumRect a = CPdfiumRect::FromLRBT(0, 10, 0, 10);
  EXPECT_TRUE(RectOverlapRatioExceeds(a, a, 0.99f));
  // The test is strictly greater: a rectangle covers itself with a share of exactly 1, which
  // exceeds 0.99 but not 1.
  EXPECT_FALSE(RectOverlapRatioExceeds(a, a, 1.0f));
  // The overlap runs from x = 1 to 10 over the full height, 9 x 10 = 90 of the first rectangle's
  // 100, a share of 0.9. The second rectangle's own size plays no part.
  EXPECT_TRUE(RectOverlapRatioExceeds(a, CPdfiumRect::FromLRBT(1, 20, 0, 10), 0.85f));
  EXPECT_FALSE(RectOverlapRatioExceeds(a, CPdfiumRect::FromLRBT(1, 20, 0, 10), 0.9f));
  EXPECT_FALSE(RectOverlapRatioExceeds(a, CPdfiumRect::FromLRBT(20, 30, 0, 10), 0.0f));
  EXPECT_FALSE(RectOverlapRatioExceeds(CPdfiumRect::FromLRBT(5, 5, 0, 10), a, 0.0f)) << "no area";
}

TEST(TextCharClasses, EastAsianCharacters) {
  for (int32_t c : {0x4E2D, 0xAC00, 0x3042, 0x1100, 0x3005, 0xFF66, 0x20000}) EXPECT_TRUE(IsEastAsianChar(c)) << c;
  // East Asian punctuation does not count: the ideographic space and comma (0x3000, 0x3001) and
  // the fullwidth exclamation mark (0xFF01) are refused, although the iteration mark 0x3005 above
  // is accepted.
  for (int32_t c : {0x41, 0xE9, 0x3000, 0x3001, 0xFF01, 0x1F600}) EXPECT_FALSE(IsEastAsianChar(c)) << c;
}

}  // namespace
