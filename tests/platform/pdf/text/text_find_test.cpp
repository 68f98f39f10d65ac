#include "platform/pdf/text/pdfium_text_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/text/pdfium_text_page.h"
#include "platform/pdf/text/text_limits.h"
#include "tests/platform/pdf/text/drawn_chars.h"

namespace {

using texttest::DrawnLine;

// "The cat concatenates Cats.\r\nCAT scan cat" with the line break
// generated between the two baselines.
std::unique_ptr<CPdfiumTextPage> CatPage() {
  DrawnLine line(0, 700, 10);
  line.Text(L"The cat concatenates Cats.").NewLine(0, 12).Text(L"CAT scan cat");
  return std::make_unique<CPdfiumTextPage>(line.Take(), PdfiumTextDirection::kLeftToRight);
}

// Every match start from FindFirst and then FindNext.
std::vector<int> AllMatches(CPdfiumTextFind* find, const wchar_t* text, int flags, int start = 0) {
  std::vector<int> starts;
  if (!find->FindFirst(CPdfiumWideString(text), flags, start)) return starts;
  do {
    starts.push_back(find->GetMatchStart());
  } while (find->FindNext());
  return starts;
}

struct FindCase {
  const char* name;
  const wchar_t* text;
  int flags;
  int start;
  std::vector<int> starts;
};

class TextFindFlagsTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(TextFindFlagsTest, FindsMatchesInOrder) {
  const FindCase& c = GetParam();
  auto page = CatPage();
  CPdfiumTextFind find(page.get());
  EXPECT_EQ(AllMatches(&find, c.text, c.flags, c.start), c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, TextFindFlagsTest,
    ::testing::Values(FindCase{"any_case", L"cat", 0, 0, {4, 11, 21, 28, 37}},
                      FindCase{"match_case", L"cat", CPdfiumTextFind::kMatchCase, 0, {4, 11, 37}},
                      FindCase{"whole_word", L"cat", CPdfiumTextFind::kMatchWholeWord, 0, {4, 28, 37}},
                      FindCase{"both", L"cat", 3, 0, {4, 37}},
                      FindCase{"from_start_index", L"cat", 0, 12, {21, 28, 37}},
                      FindCase{"negative_start", L"cat", 0, -5, {4, 11, 21, 28, 37}},
                      FindCase{"across_line_break", L"cats. cat", 0, 0, {21}},
                      FindCase{"spaces_in_query_collapse", L"  cats.   CAT ", 0, 0, {21}},
                      FindCase{"no_match", L"dog", 0, 0, {}}, FindCase{"white_space_only", L" \t ", 0, 0, {}},
                      FindCase{"empty", L"", 0, 0, {}}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(TextFindTest, MatchesDoNotOverlap) {
  DrawnLine line(0, 0, 10);
  line.Text(L"aaaaa");
  CPdfiumTextPage page(line.Take(), PdfiumTextDirection::kLeftToRight);
  CPdfiumTextFind find(&page);
  EXPECT_EQ(AllMatches(&find, L"aa", 0), (std::vector<int>{0, 2}));
}

TEST(TextFindTest, FindPrevWalksBack) {
  auto page = CatPage();
  CPdfiumTextFind find(page.get());
  ASSERT_TRUE(find.FindFirst(CPdfiumWideString(L"cat"), 0, 30));
  EXPECT_EQ(find.GetMatchStart(), 37);
  std::vector<int> back;
  while (find.FindPrev()) back.push_back(find.GetMatchStart());
  EXPECT_EQ(back, (std::vector<int>{28, 21, 11, 4}));
  EXPECT_EQ(find.GetMatchStart(), 4);  // a failed step keeps the match
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(find.GetMatchStart(), 11);
}

TEST(TextFindTest, FindPrevWithoutMatchLooksBeforeTheStart) {
  auto page = CatPage();
  CPdfiumTextFind find(page.get());
  EXPECT_FALSE(find.FindFirst(CPdfiumWideString(L"the"), 0, 5));
  EXPECT_EQ(find.GetMatchStart(), -1);
  ASSERT_TRUE(find.FindPrev());
  EXPECT_EQ(find.GetMatchStart(), 0);
  EXPECT_EQ(find.GetMatchCount(), 3);
}

TEST(TextFindTest, MatchAcrossLinesHasOneRectanglePerLine) {
  auto page = CatPage();
  CPdfiumTextFind find(page.get());
  ASSERT_TRUE(find.FindFirst(CPdfiumWideString(L"Cats. CAT"), CPdfiumTextFind::kMatchCase, 0));
  EXPECT_EQ(find.GetMatchStart(), 21);
  EXPECT_EQ(find.GetMatchCount(), 10);  // "Cats.\r\nCAT"
  std::vector<CPdfiumRect> rects = find.GetMatchRects();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], CPdfiumRect::FromLRBT(105, 130, 698, 708));
  EXPECT_EQ(rects[1], CPdfiumRect::FromLRBT(0, 15, 686, 696));
}

TEST(TextFindTest, CaseFoldingCoversNonLatinScripts) {
  DrawnLine line(0, 0, 10);
  line.Text(L"\u0394\u0395\u039B\u03A4\u0391 Stra\u00DFe");
  CPdfiumTextPage page(line.Take(), PdfiumTextDirection::kLeftToRight);
  CPdfiumTextFind find(&page);
  EXPECT_TRUE(find.FindFirst(CPdfiumWideString(L"\u03B4\u03B5\u03BB\u03C4\u03B1"), 0, 0));
  EXPECT_FALSE(find.FindFirst(CPdfiumWideString(L"\u03B4\u03B5\u03BB\u03C4\u03B1"), CPdfiumTextFind::kMatchCase, 0));
  EXPECT_TRUE(find.FindFirst(CPdfiumWideString(L"STRA\u00DFE"), 0, 0));
}

TEST(TextFindTest, RefusesWhatItCannotSearch) {
  auto page = CatPage();
  CPdfiumTextFind find(page.get());
  std::wstring longText(pdfium_text_limits::kMaxSearchLength + 1, L'a');
  EXPECT_FALSE(find.FindFirst(CPdfiumWideString(longText), 0, 0));
  EXPECT_FALSE(find.FindNext());
  EXPECT_FALSE(find.FindPrev());
  EXPECT_TRUE(find.GetMatchRects().empty());

  CPdfiumTextFind none(nullptr);
  EXPECT_FALSE(none.FindFirst(CPdfiumWideString(L"cat"), 0, 0));
  EXPECT_FALSE(none.FindNext());
  EXPECT_EQ(none.GetMatchStart(), -1);
}

TEST(TextFindTest, RebuiltPageStartsTheSearchOver) {
  auto page = CatPage();
  CPdfiumTextFind find(page.get());
  ASSERT_TRUE(find.FindFirst(CPdfiumWideString(L"cat"), 0, 0));
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(find.GetMatchStart(), 11);
  page->SetOcContext(nullptr);
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(find.GetMatchStart(), 4);
  find.StartOver();
  EXPECT_EQ(find.GetMatchStart(), -1);
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(find.GetMatchStart(), 4);
}

TEST(TextFindTest, RepetitiveTextAndPatternStayLinear) {
  // A page of one letter and a long pattern of it that never matches.
  std::vector<CPdfiumTextDrawnChar> drawn;
  for (int i = 0; i < 200000; ++i) drawn.push_back(texttest::DrawnChar(L'a', 0, 0, 0, 0));
  CPdfiumTextPage page(std::move(drawn), PdfiumTextDirection::kLeftToRight);
  std::wstring pattern(pdfium_text_limits::kMaxSearchLength - 1, L'a');
  pattern += L'b';
  CPdfiumTextFind find(&page);
  EXPECT_FALSE(find.FindFirst(CPdfiumWideString(pattern), 0, 0));
  EXPECT_FALSE(find.FindPrev());
}

}  // namespace
