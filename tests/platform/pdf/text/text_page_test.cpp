#include "platform/pdf/text/pdfium_text_page.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/pdf/text/drawn_chars.h"

namespace {

using texttest::DrawnLine;

// Two page objects only compared by address.
const CPdfiumPageObject* const kObjectA = reinterpret_cast<const CPdfiumPageObject*>(0x1000);
const CPdfiumPageObject* const kObjectB = reinterpret_cast<const CPdfiumPageObject*>(0x2000);

// "Hello World\r\nSecond line": size 10, advance 5 per character, the first
// line on baseline 700 from x 100 (two text objects), the second on 688.
std::unique_ptr<CPdfiumTextPage> SamplePage() {
  DrawnLine line(100, 700, 10);
  line.Text(L"Hello", kObjectA).Move(5).Text(L"World", kObjectB).NewLine(100, 12).Text(L"Second line", kObjectB);
  return std::make_unique<CPdfiumTextPage>(line.Take(), PdfiumTextDirection::kLeftToRight);
}

TEST(TextPageTest, CharactersCountGeneratedOnes) {
  auto page = SamplePage();
  EXPECT_EQ(page->GetPageText(), L"Hello World\r\nSecond line");
  EXPECT_EQ(page->CountChars(), 24);
  EXPECT_TRUE(page->IsParsed());
  CPdfiumTextCharInfo info;
  ASSERT_TRUE(page->GetCharInfo(6, &info));
  EXPECT_EQ(info.unicode, L'W');
  EXPECT_EQ(info.flag, PdfiumTextCharFlag::kNormal);
  EXPECT_FLOAT_EQ(info.fontSize, 10.0f);
  EXPECT_FLOAT_EQ(info.origin.x, 130.0f);
  EXPECT_FLOAT_EQ(info.charBox.left, 130.0f);
  EXPECT_FLOAT_EQ(info.charBox.right, 135.0f);
  EXPECT_FLOAT_EQ(info.charBox.bottom, 698.0f);
  EXPECT_FLOAT_EQ(info.charBox.top, 708.0f);
  EXPECT_EQ(info.textObject, kObjectB);
  ASSERT_TRUE(page->GetCharInfo(5, &info));
  EXPECT_EQ(info.flag, PdfiumTextCharFlag::kGenerated);
  info.unicode = L'?';
  EXPECT_FALSE(page->GetCharInfo(24, &info));
  EXPECT_FALSE(page->GetCharInfo(-1, &info));
  EXPECT_EQ(info.unicode, L'?');
}

struct RangeCase {
  int start;
  int count;
  const wchar_t* expected;
};

TEST(TextPageTest, PageTextRanges) {
  auto page = SamplePage();
  const RangeCase cases[] = {{0, 5, L"Hello"}, {6, -1, L"World\r\nSecond line"}, {20, 100, L"line"},
                             {0, 0, L""},      {24, 1, L""},                    {-1, 3, L""}};
  for (const RangeCase& c : cases) EXPECT_EQ(page->GetPageText(c.start, c.count), c.expected) << c.start;
}

struct ExcerptCase {
  int first;
  int last;
  int before;
  int after;
  const wchar_t* expected;
};

TEST(TextPageTest, ExcerptsWidenToWordBoundaries) {
  DrawnLine line(0, 0, 10);
  line.Text(L"one two three fourteen five");
  CPdfiumTextPage page(line.Take(), PdfiumTextDirection::kLeftToRight);
  const ExcerptCase cases[] = {
      {4, 6, 0, 0, L"two"},                   // the match itself is a word
      {5, 5, 0, 0, L"two"},                   // a match inside a word grows to the word
      {8, 12, -4, 0, L"two three"},           // context before reaches back into "two"
      {8, 12, 0, 3, L"three fourteen"},       // context after ends inside "fourteen"
      {8, 12, -100, 100, L"one two three fourteen five"},  // clipped to the page
      {0, 2, 0, 0, L"one"},
      {26, 26, 0, 0, L"five"},
      {5, 4, 0, 0, L""},                      // last before first
      {0, 27, 0, 0, L""},                     // last beyond the page
      {-1, 2, 0, 0, L""},
  };
  for (const ExcerptCase& c : cases)
    EXPECT_EQ(page.GetTextByRange(c.first, c.last, c.before, c.after), c.expected) << c.first << ".." << c.last;
}

TEST(TextPageTest, ExcerptLooksAtMostTenCharactersForABoundary) {
  DrawnLine line(0, 0, 10);
  line.Text(L"ab abcdefghijklmnopqrstuvwxyz cd");
  CPdfiumTextPage page(line.Take(), PdfiumTextDirection::kLeftToRight);
  // From 'o' (index 17) no space lies within ten characters either way.
  EXPECT_EQ(page.GetTextByRange(17, 17, 0, 0), L"o");
  // From 'p' the space at 29 is ten characters on.
  EXPECT_EQ(page.GetTextByRange(18, 18, 0, 0), L"pqrstuvwxyz");
  // From 'm' (index 15) the space at 2 is 13 back, and the one at 29 is 14 on.
  EXPECT_EQ(page.GetTextByRange(15, 15, 0, 0), L"m");
  // From 'e' (index 7) the space at 2 is within reach.
  EXPECT_EQ(page.GetTextByRange(7, 7, 0, 0), L"abcde");
}

TEST(TextPageTest, RectanglesOnePerLineAndObject) {
  auto page = SamplePage();
  ASSERT_EQ(page->CountRects(0, -1), 3);
  EXPECT_EQ(page->GetRect(0), CPdfiumRect::FromLRBT(100, 125, 698, 708));
  EXPECT_EQ(page->GetRect(1), CPdfiumRect::FromLRBT(130, 155, 698, 708));
  EXPECT_EQ(page->GetRect(2), CPdfiumRect::FromLRBT(100, 155, 686, 696));
  EXPECT_EQ(page->GetRect(3), CPdfiumRect());
  EXPECT_EQ(page->GetRect(-1), CPdfiumRect());
  // "World\r\nSec" is one object on two lines.
  ASSERT_EQ(page->CountRects(6, 10), 2);
  EXPECT_EQ(page->GetRect(1), CPdfiumRect::FromLRBT(100, 115, 686, 696));
  // A generated space alone covers nothing.
  EXPECT_EQ(page->CountRects(5, 1), 0);
  EXPECT_EQ(page->CountRects(99, 1), 0);
  EXPECT_EQ(page->GetRect(0), CPdfiumRect());
}

TEST(TextPageTest, BoundedTextAndRectanglesInArea) {
  auto page = SamplePage();
  // Covers the character centres from x 137.5 to 152.5 on both lines.
  CPdfiumRect area = CPdfiumRect::FromLRBT(136, 156, 680, 710);
  EXPECT_EQ(page->GetBoundedText(area), L"orld\r\nline");
  std::vector<CPdfiumRect> rects = page->GetRectsInArea(area);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], CPdfiumRect::FromLRBT(135, 155, 698, 708));
  EXPECT_EQ(rects[1], CPdfiumRect::FromLRBT(135, 155, 686, 696));
  // Characters skipped inside a line become one space; the area may be
  // given with its edges swapped.
  CPdfiumRect firstLine = CPdfiumRect::FromLRBT(156, 99, 710, 697);
  EXPECT_EQ(page->GetBoundedText(firstLine), L"Hello World");
  EXPECT_EQ(page->GetBoundedText(CPdfiumRect::FromLRBT(0, 10, 0, 10)), L"");
  EXPECT_TRUE(page->GetRectsInArea(CPdfiumRect::FromLRBT(0, 10, 0, 10)).empty());
}

TEST(TextPageTest, CharacterAtPosition) {
  auto page = SamplePage();
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(131, 700), 0, 0), 6);         // inside 'W'
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(127.5f, 703), 0, 0), -1);     // the word gap
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(128.5f, 703), 3, 0), 6);      // only 'W' within reach
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(127, 703), 5, 0), 4);         // nearer to 'o' than 'W'
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(102, 710), 0, 3), 0);
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(102, 720), 2, 2), -1);
  EXPECT_EQ(page->GetCharIndexAtPos(CPdfiumPoint(0, 0), -1000, -1000), -1);
}

TEST(TextPageTest, NewContextBuildsAgain) {
  auto page = SamplePage();
  page->ParseTextPage();
  uint64_t revision = page->GetRevision();
  EXPECT_EQ(revision, 1u);
  page->SetOcContext(nullptr);
  EXPECT_FALSE(page->IsParsed());
  EXPECT_EQ(page->CountChars(), 24);
  EXPECT_EQ(page->GetRevision(), 2u);
}

TEST(TextPageTest, EmptyPageAnswersNeutrally) {
  CPdfiumTextPage page({}, PdfiumTextDirection::kRightToLeft);
  EXPECT_EQ(page.CountChars(), 0);
  EXPECT_EQ(page.GetPageText(), L"");
  EXPECT_EQ(page.GetTextByRange(0, 0, 0, 0), L"");
  EXPECT_EQ(page.CountRects(0, -1), 0);
  EXPECT_EQ(page.GetCharIndexAtPos(CPdfiumPoint(0, 0), 10, 10), -1);
  EXPECT_EQ(page.GetBoundedText(CPdfiumRect::FromLRBT(-1e6f, 1e6f, -1e6f, 1e6f)), L"");
}

}  // namespace
