#include "platform/pdf/text/pdfium_text_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/pdf/text/text_limits.h"
#include "tests/platform/pdf/text/drawn_chars.h"

namespace {

using texttest::DrawnChar;
using texttest::DrawnLine;

std::wstring TextOf(const std::vector<CPdfiumTextPageChar>& chars) {
  std::wstring text;
  for (const CPdfiumTextPageChar& ch : chars) text.push_back(ch.info.unicode);
  return text;
}

std::vector<CPdfiumTextPageChar> Flow(const std::vector<CPdfiumTextDrawnChar>& drawn, bool rtl = false) {
  CPdfiumTextFlow flow(rtl);
  for (const CPdfiumTextDrawnChar& ch : drawn) flow.Add(ch);
  return flow.Finish();
}

struct GapCase {
  const char* name;
  float dx;      // pen move between the words, in font sizes
  float dy;      // baseline drop of the second word, in font sizes
  const wchar_t* expected;
};

class TextFlowGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(TextFlowGapTest, GeneratesSpacesAndLineBreaks) {
  const GapCase& c = GetParam();
  const float size = 10.0f;
  DrawnLine line(100, 700, size);
  line.Text(L"ab");
  float x = line.x() + c.dx * size;
  DrawnLine second(x, 700 - c.dy * size, size);
  second.Text(L"cd");
  std::vector<CPdfiumTextDrawnChar> drawn = line.Take();
  for (const CPdfiumTextDrawnChar& ch : second.chars()) drawn.push_back(ch);
  std::vector<CPdfiumTextPageChar> chars = Flow(drawn);
  EXPECT_EQ(TextOf(chars), c.expected);
  for (const CPdfiumTextPageChar& ch : chars) {
    bool isDrawn = ch.info.unicode >= L'a' && ch.info.unicode <= L'd';
    EXPECT_EQ(ch.info.flag, isDrawn ? PdfiumTextCharFlag::kNormal : PdfiumTextCharFlag::kGenerated);
    if (!isDrawn) {
      EXPECT_EQ(ch.info.textObject, nullptr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, TextFlowGapTest,
    ::testing::Values(GapCase{"adjacent", 0.0f, 0.0f, L"abcd"}, GapCase{"kerned", 0.08f, 0.0f, L"abcd"},
                      GapCase{"word_gap", 0.12f, 0.0f, L"ab cd"}, GapCase{"wide_gap", 8.0f, 0.0f, L"ab cd"},
                      GapCase{"overlap", -0.4f, 0.0f, L"abcd"},
                      GapCase{"superscript", 0.0f, -0.4f, L"abcd"},
                      GapCase{"next_line", -1.0f, 1.2f, L"ab\r\ncd"},
                      GapCase{"line_above", -1.0f, -1.2f, L"ab\r\ncd"},
                      GapCase{"back_on_baseline", -3.0f, 0.0f, L"ab\r\ncd"}),
    [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

TEST(TextFlowTest, DrawnSpaceGetsNoGeneratedSpace) {
  DrawnLine line(0, 0, 10);
  line.Text(L"a ").Move(5).Text(L"b");
  EXPECT_EQ(TextOf(Flow(line.Take())), L"a b");
}

TEST(TextFlowTest, SpaceAndBreakBoxesSitBetweenTheirNeighbours) {
  DrawnLine line(0, 100, 10);
  line.Text(L"a").Move(4).Text(L"b").NewLine(0, 12).Text(L"c");
  std::vector<CPdfiumTextPageChar> chars = Flow(line.Take());
  ASSERT_EQ(TextOf(chars), L"a b\r\nc");
  const CPdfiumRect& space = chars[1].info.charBox;
  EXPECT_FLOAT_EQ(space.left, 5.0f);
  EXPECT_FLOAT_EQ(space.right, 9.0f);
  EXPECT_FLOAT_EQ(space.bottom, 98.0f);
  EXPECT_FLOAT_EQ(space.top, 108.0f);
  EXPECT_EQ(chars[3].info.charBox.Width(), 0.0f);
  EXPECT_EQ(chars[3].line, 0u);
  EXPECT_EQ(chars[5].line, 1u);
}

TEST(TextFlowTest, CodeWithSeveralCharactersIsSplitAlongItsAdvance) {
  CPdfiumTextDrawnChar ffi = DrawnChar(L'f', 0, 0, 10, 9);
  ffi.unicode = CPdfiumWideString(L"ffi");
  ffi.charCode = 0xFB03;
  std::vector<CPdfiumTextPageChar> chars = Flow({ffi});
  ASSERT_EQ(TextOf(chars), L"ffi");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chars[i].info.charCode, 0xFB03u);
    EXPECT_FLOAT_EQ(chars[i].info.charBox.left, 3.0f * i);
    EXPECT_FLOAT_EQ(chars[i].info.charBox.right, 3.0f * (i + 1));
    EXPECT_FLOAT_EQ(chars[i].info.origin.x, 3.0f * i);
  }
}

TEST(TextFlowTest, LatinLigaturesAreSpelledOut) {
  CPdfiumTextDrawnChar fi = DrawnChar(0xFB01, 0, 0, 10, 6);
  CPdfiumTextDrawnChar ffl = DrawnChar(0xFB04, 6, 0, 10, 9);
  std::vector<CPdfiumTextPageChar> chars = Flow({fi, ffl});
  EXPECT_EQ(TextOf(chars), L"fiffl");
  EXPECT_FLOAT_EQ(chars[4].info.charBox.left, 12.0f);
}

TEST(TextFlowTest, FontSizeChangeWithAGapIsAWordBoundary) {
  struct Case {
    float firstSize;
    float secondSize;
    float gap;  // in points
    const wchar_t* expected;
  } cases[] = {
      {10, 6, 0.0f, L"ab"},     // a superscript right after its word
      {6, 10, 0.5f, L"a b"},    // a footnote mark before its text
      {10, 10, 0.5f, L"ab"},    // the same gap at one size is kerning
      {10, 9.5f, 0.5f, L"ab"},  // sizes within ten percent count as one
  };
  for (const Case& c : cases) {
    CPdfiumTextDrawnChar a = DrawnChar(L'a', 0, 0, c.firstSize, 5);
    CPdfiumTextDrawnChar b = DrawnChar(L'b', 5 + c.gap, 0, c.secondSize, 5);
    EXPECT_EQ(TextOf(Flow({a, b})), c.expected) << c.firstSize << " " << c.secondSize;
  }
}

TEST(TextFlowTest, AccentsOverLettersBecomeCombiningMarks) {
  // TeX draws the accent first, then the letter under it.
  CPdfiumTextDrawnChar h = DrawnChar(L'H', 0, 0, 10, 7);
  CPdfiumTextDrawnChar grave = DrawnChar(L'`', 8, 0, 10, 5);
  CPdfiumTextDrawnChar a = DrawnChar(L'a', 7, 0, 10, 5);
  CPdfiumTextDrawnChar n = DrawnChar(L'n', 12, 0, 10, 5);
  // A macron drawn after its letter.
  CPdfiumTextDrawnChar g = DrawnChar(L'g', 20, 0, 10, 5);
  CPdfiumTextDrawnChar macron = DrawnChar(0x00AF, 20.5f, 0, 10, 4);
  // An accent beside a letter stays what it is.
  CPdfiumTextDrawnChar x = DrawnChar(L'x', 30, 0, 10, 5);
  CPdfiumTextDrawnChar caret = DrawnChar(L'^', 35, 0, 10, 5);
  std::vector<CPdfiumTextPageChar> chars = Flow({h, grave, a, n, g, macron, x, caret});
  EXPECT_EQ(TextOf(chars), L"Ha\u0300n g\u0304 x^");
  EXPECT_EQ(chars[2].info.charCode, static_cast<uint32_t>(L'`'));
}

TEST(TextFlowTest, CodeWithoutUnicodeIsReplacementCharacter) {
  CPdfiumTextDrawnChar unknown = DrawnChar(0, 0, 0, 10, 5);
  CPdfiumTextDrawnChar nul = DrawnChar(0, 5, 0, 10, 5);
  nul.unicode = CPdfiumWideString(L"\0", 1);
  std::vector<CPdfiumTextPageChar> chars = Flow({unknown, nul});
  ASSERT_EQ(chars.size(), 2u);
  for (const CPdfiumTextPageChar& ch : chars) {
    EXPECT_EQ(ch.info.unicode, 0xFFFD);
    EXPECT_EQ(ch.info.flag, PdfiumTextCharFlag::kNoUnicode);
  }
}

TEST(TextFlowTest, CharactersOutsideThePageRangeAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<CPdfiumTextDrawnChar> drawn = {DrawnChar(L'a', 0, 0, 10, 5), DrawnChar(L'x', nan, 0, 10, 5),
                                             DrawnChar(L'y', 0, inf, 10, 5), DrawnChar(L'z', 3e7f, 0, 10, 5),
                                             DrawnChar(L'b', 5, 0, 10, 5)};
  drawn.push_back(DrawnChar(L'c', 10, 0, 10, 5));
  drawn.back().box.top = nan;
  drawn.push_back(DrawnChar(L'd', 10, 0, 10, 5));
  drawn.back().fontSize = nan;
  std::vector<CPdfiumTextPageChar> chars = Flow(drawn);
  EXPECT_EQ(TextOf(chars), L"abd");
  EXPECT_EQ(chars.back().info.fontSize, 0.0f);
}

TEST(TextFlowTest, RotatedTextMeasuresGapsAlongItsBaseline) {
  // Text running upwards: each glyph advances by (0, 5).
  std::vector<CPdfiumTextDrawnChar> drawn;
  float y = 0;
  for (wchar_t c : std::wstring(L"ab")) {
    CPdfiumTextDrawnChar ch = DrawnChar(c, 50, y, 10, 0);
    ch.end = CPdfiumPoint(50, y + 5);
    ch.box = CPdfiumRect::FromLRBT(42, 52, y, y + 5);
    drawn.push_back(ch);
    y += 5;
  }
  y += 4;  // a word gap along the baseline
  CPdfiumTextDrawnChar c = DrawnChar(L'c', 50, y, 10, 0);
  c.end = CPdfiumPoint(50, y + 5);
  drawn.push_back(c);
  CPdfiumTextDrawnChar d = DrawnChar(L'd', 65, 0, 10, 0);  // the next rotated line
  d.end = CPdfiumPoint(65, 5);
  drawn.push_back(d);
  EXPECT_EQ(TextOf(Flow(drawn)), L"ab c\r\nd");
}

TEST(TextFlowTest, VerticalWritingWithoutAdvanceRunsDownwards) {
  std::vector<CPdfiumTextDrawnChar> drawn;
  for (int i = 0; i < 3; ++i) {
    CPdfiumTextDrawnChar ch = DrawnChar(0x4E00 + i, 100, 500.0f - 10.0f * i, 10, 0);
    ch.vertical = true;
    ch.end = CPdfiumPoint(100, 490.0f - 10.0f * i);
    drawn.push_back(ch);
  }
  CPdfiumTextDrawnChar next = DrawnChar(0x4E10, 85, 500, 10, 0);
  next.vertical = true;
  next.end = CPdfiumPoint(85, 490);
  drawn.push_back(next);
  std::vector<CPdfiumTextPageChar> chars = Flow(drawn);
  EXPECT_EQ(TextOf(chars), std::wstring(L"\u4E00\u4E01\u4E02\r\n\u4E10"));
}

struct BidiCase {
  const char* name;
  const wchar_t* drawn;     // in visual order, left to right
  bool rightToLeftPage;
  const wchar_t* expected;  // logical order
};

class TextFlowBidiTest : public ::testing::TestWithParam<BidiCase> {};

TEST_P(TextFlowBidiTest, ReordersRightToLeftLines) {
  const BidiCase& c = GetParam();
  DrawnLine line(0, 0, 10);
  for (wchar_t ch : std::wstring(c.drawn)) {
    if (ch == L'_') {
      line.Move(4);  // a gap that becomes a generated space
      continue;
    }
    line.Text(std::wstring(1, ch));
  }
  EXPECT_EQ(TextOf(Flow(line.Take(), c.rightToLeftPage)), c.expected);
}

// Hebrew letters: alef U+05D0, bet U+05D1, gimel U+05D2, dalet U+05D3.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextFlowBidiTest,
    ::testing::Values(BidiCase{"latin", L"abc_def", false, L"abc def"},
                      BidiCase{"latin_on_rtl_page", L"abc_def", true, L"abc def"},
                      BidiCase{"hebrew", L"\u05D3\u05D2_\u05D1\u05D0", false, L"\u05D0\u05D1 \u05D2\u05D3"},
                      BidiCase{"hebrew_rtl_page", L"\u05D3\u05D2_\u05D1\u05D0", true, L"\u05D0\u05D1 \u05D2\u05D3"},
                      BidiCase{"latin_then_hebrew", L"ab_\u05D1\u05D0", false, L"ab \u05D0\u05D1"},
                      BidiCase{"hebrew_then_latin_on_rtl_page", L"ab_\u05D1\u05D0", true, L"\u05D0\u05D1 ab"}),
    [](const ::testing::TestParamInfo<BidiCase>& info) { return std::string(info.param.name); });

TEST(TextFlowTest, RightToLeftTextDrawnInLogicalOrderStaysOneLine) {
  // The codes come in logical order, each drawn left of the previous one.
  std::vector<CPdfiumTextDrawnChar> drawn;
  const wchar_t word[] = {0x05D0, 0x05D1, 0x05D2};
  for (int i = 0; i < 3; ++i) drawn.push_back(DrawnChar(word[i], 100.0f - 6.0f * i, 0, 10, 6));
  EXPECT_EQ(TextOf(Flow(drawn)), std::wstring(word, 3));
}

TEST(TextFlowTest, StopsAtTheCharacterCap) {
  CPdfiumTextFlow flow(false);
  CPdfiumTextDrawnChar ch = DrawnChar(L'x', 0, 0, 0, 0);
  size_t added = 0;
  while (flow.Add(ch)) ++added;
  EXPECT_EQ(added, pdfium_text_limits::kMaxTextChars);
  EXPECT_FALSE(flow.Add(ch));
  EXPECT_EQ(flow.Finish().size(), pdfium_text_limits::kMaxTextChars);
}

}  // namespace
