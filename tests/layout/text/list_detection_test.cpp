// Numbered and bulleted runs among a column's paragraphs, and the list
// start each item of a run carries.

#include "layout/text/list_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/model/list_numbering.h"
#include "layout/text/list_runs.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::MakeColumn;

struct Marked {
  std::wstring number;
  std::wstring listStart;
  bool valid;
};

std::vector<Marked> Numbers(const CTextColumn& column) {
  std::vector<Marked> marks;
  for (const auto& paragraph : column.paragraphs) {
    marks.push_back({paragraph->listPrefix.number, paragraph->listPrefix.listStart, paragraph->listPrefix.valid});
  }
  return marks;
}

std::vector<std::wstring> Bullets(const CTextColumn& column) {
  std::vector<std::wstring> bullets;
  for (const auto& paragraph : column.paragraphs) {
    bullets.push_back(paragraph->bullet.isBullet ? paragraph->bullet.bulletText : L"-");
  }
  return bullets;
}

void MarkNumbers(CTextColumn* column) {
  DetectNumberedLists(column);
  PropagateListStart(column);
}

TEST(ListDetection, NumberedRunsCarryTheirFirstNumber) {
  const struct {
    std::vector<std::wstring> leads;
    std::vector<Marked> expected;
  } cases[] = {
      {{L"1. Apples", L"2. Pears", L"3. Plums"}, {{L"1", L"", true}, {L"2", L"1", true}, {L"3", L"1", true}}},
      {{L"1. Apples", L"3. Pears"}, {{L"", L"", false}, {L"", L"", false}}},
      {{L"(a) one", L"(b) two", L"Summary", L"(c) three", L"(d) four"},
       {{L"a", L"", true}, {L"b", L"a", true}, {L"", L"", false}, {L"c", L"", true}, {L"d", L"c", true}}},
      // Consecutive capitals are upper-case letter numbers only as words of
      // their own, or with their closing character; the first letters of
      // "Summary" and "Tables" are not labels.
      {{L"Summary", L"Tables"}, {{L"", L"", false}, {L"", L"", false}}},
      {{L"A Intro", L"B Method"}, {{L"A", L"", true}, {L"B", L"A", true}}},
      {{L"A.Intro", L"B.Method"}, {{L"A", L"", true}, {L"B", L"A", true}}},
      {{L"1 Apples", L"2Pears"}, {{L"", L"", false}, {L"", L"", false}}},
      {{L"1. Alone"}, {{L"", L"", false}}},
      // A new run starts where the numbering breaks: 1 2 | 5 6.
      {{L"1. a b", L"2. c d", L"5. e f", L"6. g h"},
       {{L"1", L"", true}, {L"2", L"1", true}, {L"5", L"", true}, {L"6", L"5", true}}},
  };
  for (const auto& c : cases) {
    auto column = MakeColumn(c.leads);
    MarkNumbers(column.get());
    const std::vector<Marked> got = Numbers(*column);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(c.leads[i]);
      EXPECT_EQ(got[i].valid, c.expected[i].valid);
      EXPECT_EQ(got[i].number, c.expected[i].number);
      EXPECT_EQ(got[i].listStart, c.expected[i].listStart);
    }
  }
}

TEST(ListDetection, LeadTextJoinsTheFirstLinesWords) {
  auto column = MakeColumn({L"1. Apples", L"2. Pears"});
  std::wstring font = L"x";
  std::wstring text = L"x";
  ASSERT_TRUE(GetParagraphLeadText(*column->paragraphs.front(), &font, &text));
  EXPECT_EQ(text, L"1.Apples");
  EXPECT_EQ(font, L"Helvetica");
  CTextParagraph empty;
  EXPECT_FALSE(GetParagraphLeadText(empty, &font, &text));
  EXPECT_EQ(text, L"1.Apples");  // untouched without lines
  empty.lines.push_back(std::make_unique<CTextLine>());
  EXPECT_FALSE(GetParagraphLeadText(empty, &font, &text));
  EXPECT_EQ(text, L"");
  // The shared formats go on both records of a run: decimal only.
  MarkNumbers(column.get());
  ASSERT_EQ(column->paragraphs.back()->listPrefix.formats.size(), 1u);
  EXPECT_EQ((*column->paragraphs.back()->listPrefix.formats.begin())->format, 1u);
}

TEST(ListDetection, BulletRunsNeedTheSameBulletAndFont) {
  const struct {
    std::vector<std::wstring> leads;
    const wchar_t* font;
    std::vector<std::wstring> expected;
  } cases[] = {
      {{L"\u2022 red", L"\u2022 green", L"\u2022 blue"}, L"Helvetica", {L"\u2022", L"\u2022", L"\u2022"}},
      {{L"\u2022 red", L"\u2212 green"}, L"Helvetica", {L"-", L"-"}},
      {{L"\uF06C one", L"\uF06C two"}, L"Symbol", {L"l", L"l"}},
      {{L"n one", L"n two"}, L"Wingdings", {L"n", L"n"}},
      {{L"n one", L"n two"}, L"Helvetica", {L"-", L"-"}},
      {{L"\u2022 only"}, L"Helvetica", {L"-"}},
  };
  for (const auto& c : cases) {
    auto column = MakeColumn(c.leads, c.font);
    DetectBulletLists(column.get());
    EXPECT_EQ(Bullets(*column), c.expected) << c.leads[0];
  }
}

}  // namespace
