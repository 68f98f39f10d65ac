/*
 * Runs the hex, colour, geometry and boolean text conversions on literal inputs and compares each
 * result with a fixed one. Format and parse functions are checked apart, except for the rectangle,
 * whose text is parsed back into the four sides it came from. Most inputs are short, odd or
 * malformed, because the parsers answer those with a fallback value and the tests pin which one.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/annot/format/color_text.h"
#include "pdf/annot/format/geometry_text.h"
#include "pdf/annot/format/hex_text.h"

namespace {

CPdfiumByteString Bytes(const std::string& s) { return CPdfiumByteString(s); }

TEST(HexText, EncodesAndDecodesByTheDigitRule) {
  // The length 2 must be given: the literal begins with a zero byte, and a length found by looking
  // for the terminator would be 0.
  EXPECT_EQ(HexEncodeBytes(Bytes(std::string("\x00\xFF", 2))).ToStdString(), "00FF");
  EXPECT_EQ(HexEncodeBytes(Bytes("")).ToStdString(), "");
  EXPECT_EQ(FormatHexByte(10), "0A");
  // A last digit without a partner is dropped and a character that is no hex digit counts as 0, so
  // "ABC" gives AB, "4G" gives 40 and "7" gives no bytes.
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {{"4a6B", "\x4A\x6B"}, {"4G", "\x40"}, {"ABC", "\xAB"}, {"7", ""}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(HexDecodeBytes(Bytes(c.text)).ToStdString(), c.bytes) << c.text;
  EXPECT_EQ(ParseHexNumber("1fF"), 0x1FFu);
  EXPECT_EQ(ParseHexNumber(""), 0u);
}

TEST(ColorText, ParsesHashAndRgbFormsOnly) {
  // The packed value is alpha, red, green, blue, with alpha FF. Text in neither form gives opaque
  // black, a missing rgb number counts as 0, and numbers are held to 0..255, so 999,-5,300 becomes
  // FF00FF.
  struct Case {
    const char* text;
    uint32_t packed;
  } cases[] = {
      {"#ff8000", 0xFFFF8000}, {"x#FF8000FF", 0xFFFF8000}, {"rgb(255, 128, 0)", 0xFFFF8000},
      {"rgb(255 , 128 , 0)", 0xFFFF8000}, {"#F80", 0xFF000000}, {"red", 0xFF000000},
      {"", 0xFF000000}, {"rgb(1)", 0xFF010000}, {"rgba(1,2,3,4)", 0xFF000000},
      {"rgb(#102030)", 0xFF102030}, {"rgb(999,-5,300)", 0xFFFF00FF},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCssColor(c.text), c.packed) << c.text;
}

TEST(ColorText, FormatsPackedAndDeviceComponents) {
  // The alpha byte 80 is left out of the text.
  EXPECT_EQ(FormatColorHex(uint32_t{0x80FF8000}), "#FF8000");
  // The number of components picks the colour model: one is gray, three RGB, four CMYK, and none
  // or two give empty text. Gray 0.5 is 127.5 of 255 and rounds up to 128, hex 80.
  CPdfiumValueArray<float> gray;
  gray.Add(0.5f);
  EXPECT_EQ(FormatColorHex(gray), "#808080");
  CPdfiumValueArray<float> two;
  two.Add(0.5f);
  two.Add(0.5f);
  EXPECT_EQ(FormatColorHex(two), "");
  CPdfiumValueArray<float> rgb;
  for (float v : {1.0f, 0.0f, 0.0f}) rgb.Add(v);
  EXPECT_EQ(FormatColorHex(rgb), "#FF0000");
  CPdfiumValueArray<float> cmyk;
  for (float v : {0.0f, 0.0f, 0.0f, 1.0f}) cmyk.Add(v);
  EXPECT_EQ(FormatColorHex(cmyk), "#000000");
  EXPECT_EQ(FormatColorHex(CPdfiumValueArray<float>()), "");
}

TEST(GeometryText, RealsRectsAndPoints) {
  EXPECT_EQ(FormatXfdfReal(12.5f), "12.500000");
  EXPECT_EQ(FormatXfdfReal(0.0f), "0.000000");
  EXPECT_EQ(FormatXfdfReal(-3.0f), "-3.000000");
  // The text order is left, bottom, right, top. Four different values make a swapped pair of sides
  // show up.
  CPdfiumRect rect;
  rect.left = 1;
  rect.right = 3;
  rect.bottom = 2;
  rect.top = 4;
  std::string text = FormatXfdfRect(rect);
  EXPECT_EQ(text, "1.000000,2.000000,3.000000,4.000000");
  CPdfiumRect back = ParseXfdfRect(text.c_str(), text.size());
  EXPECT_EQ(back.left, 1);
  EXPECT_EQ(back.bottom, 2);
  EXPECT_EQ(back.right, 3);
  EXPECT_EQ(back.top, 4);
  // Sides the text does not reach stay 0.
  CPdfiumRect partial = ParseXfdfRect("1,2", 3);
  EXPECT_EQ(partial.left, 1);
  EXPECT_EQ(partial.bottom, 2);
  EXPECT_EQ(partial.right, 0);
  EXPECT_EQ(partial.top, 0);
  CPdfiumRect none = ParseXfdfRect("", 0);
  EXPECT_EQ(none.right, 0);

  EXPECT_EQ(ParseXfdfPoint(Bytes("12")), CPdfiumPoint(12, 0));
  EXPECT_EQ(ParseXfdfPoint(Bytes("")), CPdfiumPoint(0, 0));
  EXPECT_EQ(ParseXfdfPoint(Bytes("1.5;-2")), CPdfiumPoint(1.5f, -2));
  EXPECT_EQ(FormatXfdfPoint(CPdfiumPoint(10, 20)), "10.000000,20.000000");
}

TEST(GeometryText, PointListsTakeNumbersInPairs) {
  // A number without a partner is dropped, but an empty or unreadable piece after a comma still
  // counts as 0: "1," gives (1, 0), while "5" gives no point.
  struct Case {
    const char* text;
    std::vector<CPdfiumPoint> points;
  } cases[] = {
      {"5", {}},
      {"", {}},
      {"1,2,3", {{1, 2}}},
      {"1,2,3,4", {{1, 2}, {3, 4}}},
      {"1,2,3,4,5", {{1, 2}, {3, 4}}},
      {"1,", {{1, 0}}},
      {" 1e1 ,x,3,4", {{10, 0}, {3, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseXfdfPointList(Bytes(c.text)), c.points) << c.text;
  EXPECT_EQ(FormatXfdfPointList(std::vector<CPdfiumPoint>{{10, 20}, {30, 40}}),
            "10.000000,20.000000,30.000000,40.000000");
  EXPECT_EQ(FormatXfdfPointList(std::vector<CPdfiumPoint>{}), "");
}

TEST(GeometryText, LongPointListParsesInLinearTime) {
  std::string text;
  // The loop's 399999 numbers and the final 2 make 400000, so 200000 pairs, the last being (1.5,
  // 2).
  for (int i = 0; i < 399999; ++i) text += "1.5,";
  text += "2";
  std::vector<CPdfiumPoint> points = ParseXfdfPointList(Bytes(text));
  ASSERT_EQ(points.size(), 200000u);
  EXPECT_EQ(points.back(), CPdfiumPoint(1.5f, 2));
}

TEST(GeometryText, BooleansAreExactWords) {
  for (const char* yes : {"true", "1", "yes"}) EXPECT_TRUE(ParseXfdfBool(yes)) << yes;
  for (const char* no : {"True", "YES", "Yes", "", "0", "no", " yes"}) EXPECT_FALSE(ParseXfdfBool(no)) << no;
  EXPECT_FALSE(ParseXfdfBool(nullptr));
}

}  // namespace
