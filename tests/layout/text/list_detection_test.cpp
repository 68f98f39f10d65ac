// Numbered and bulleted runs among a column's paragraphs, the list start
// each item of a run carries, and marker columns joined to their items.

#include "layout/text/list_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/model/list_numbering.h"
#include "layout/model/text_band.h"
#include "layout/model/text_frame.h"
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
      // A minus glued to its word is an option or a term; standing alone
      // it is a bullet.
      {{L"\u2212a, \u2212\u2212all", L"\u2212l use a long format"}, L"Times", {L"-", L"-"}},
      {{L"\u2212 one", L"\u2212 two"}, L"Times", {L"\u2212", L"\u2212"}},
      // Bullets office suites draw: Symbol's private-use bullet is written
      // as U+2022, geometric bullets as they are.
      {{L"\uF0B7 one", L"\uF0B7 two"}, L"OpenSymbol", {L"\u2022", L"\u2022"}},
      {{L"\u25CF one", L"\u25CF two"}, L"Helvetica", {L"\u25CF", L"\u25CF"}},
      {{L"\u25AA one", L"\u25AA two"}, L"DejaVu Sans", {L"\u25AA", L"\u25AA"}},
      {{L"\u2013 one", L"\u2013 two"}, L"DejaVu Sans", {L"\u2013", L"\u2013"}},
  };
  for (const auto& c : cases) {
    auto column = MakeColumn(c.leads, c.font);
    DetectBulletLists(column.get());
    EXPECT_EQ(Bullets(*column), c.expected) << c.leads[0];
  }
}

// A column of paragraphs, each a list of (left, baseline, text) lines.
struct PlacedLine {
  float left, baseline;
  std::wstring text;
};
std::unique_ptr<CTextColumn> PlacedColumn(const std::vector<std::vector<PlacedLine>>& paragraphs) {
  auto column = std::make_unique<CTextColumn>();
  for (const auto& lines : paragraphs) {
    auto paragraph = std::make_unique<CTextParagraph>();
    for (const PlacedLine& line : lines) {
      text_fixture::FrameBuilder builder;
      builder.AddLine(line.left, line.baseline, line.text);
      paragraph->lines.splice(paragraph->lines.end(), builder.Build()->rawLines);
    }
    column->paragraphs.push_back(std::move(paragraph));
  }
  column->UpdateBounds();
  return column;
}

std::vector<std::wstring> ColumnTexts(const CTextBand& band) {
  std::vector<std::wstring> texts;
  for (const auto& column : band.columns) {
    for (const auto& paragraph : column->paragraphs) {
      std::wstring text;
      for (const auto& line : paragraph->lines) {
        for (const auto& word : line->words) text += (text.empty() ? L"" : L" ") + word->text;
      }
      texts.push_back(text);
    }
    texts.push_back(L"|");
  }
  return texts;
}

// Markers drawn in a column of their own join the text beside them: each
// starts its item's paragraph (splitting a paragraph that holds two items),
// lines without a marker stay with the item above, and the items are then
// found as a list.
TEST(ListDetection, AMarkerColumnJoinsTheTextsBesideIt) {
  CTextBand band;
  band.columns.push_back(PlacedColumn({{{72, 700, L"\u2022"}}, {{72, 676, L"\u2022"}}, {{72, 664, L"\u2022"}}}));
  band.columns.push_back(PlacedColumn({{{90, 700, L"Apples are red"}},
                                       {{90, 688, L"and round"}},
                                       {{90, 676, L"Pears"}, {90, 664, L"Plums"}}}));
  JoinListMarkerColumns(&band);
  EXPECT_EQ(ColumnTexts(band), (std::vector<std::wstring>{L"\u2022 Apples are red and round", L"\u2022 Pears",
                                                          L"\u2022 Plums", L"|"}));
  DetectBulletLists(band.columns.front().get());
  EXPECT_EQ(Bullets(*band.columns.front()), (std::vector<std::wstring>{L"\u2022", L"\u2022", L"\u2022"}));

  // Three items in one paragraph split into three.
  CTextBand one;
  one.columns.push_back(PlacedColumn({{{72, 700, L"\u2022"}}, {{72, 676, L"\u2022"}}, {{72, 664, L"\u2022"}}}));
  one.columns.push_back(PlacedColumn(
      {{{90, 700, L"Apples are red"}, {90, 688, L"and round"}, {90, 676, L"Pears"}, {90, 664, L"Plums"}}}));
  JoinListMarkerColumns(&one);
  EXPECT_EQ(ColumnTexts(one), (std::vector<std::wstring>{L"\u2022 Apples are red and round", L"\u2022 Pears",
                                                         L"\u2022 Plums", L"|"}));

  CTextBand numbered;
  numbered.columns.push_back(PlacedColumn({{{72, 700, L"1."}}, {{72, 688, L"2."}}}));
  numbered.columns.push_back(PlacedColumn({{{90, 700, L"First"}}, {{90, 688, L"Second"}}}));
  JoinListMarkerColumns(&numbered);
  MarkNumbers(numbered.columns.front().get());
  EXPECT_EQ(ColumnTexts(numbered), (std::vector<std::wstring>{L"1. First", L"2. Second", L"|"}));
  EXPECT_TRUE(numbered.columns.front()->paragraphs.back()->listPrefix.valid);
}

TEST(ListDetection, ColumnsThatAreNotMarkersStay) {
  const struct {
    const char* name;
    std::vector<std::vector<PlacedLine>> left;
  } cases[] = {
      {"a marker with no text beside it", {{{72, 700, L"\u2022"}}, {{72, 600, L"\u2022"}}}},
      {"a word that is no label", {{{72, 700, L"\u2022"}}, {{72, 688, L"Note"}}}},
      {"one marker only", {{{72, 700, L"\u2022"}}}},
      {"a marker of two lines", {{{72, 700, L"\u2022"}, {72, 688, L"\u2022"}}}},
  };
  for (const auto& c : cases) {
    CTextBand band;
    band.columns.push_back(PlacedColumn(c.left));
    band.columns.push_back(PlacedColumn({{{90, 700, L"Apples"}}, {{90, 688, L"Pears"}}}));
    JoinListMarkerColumns(&band);
    EXPECT_EQ(band.columns.size(), 2u) << c.name;
  }
}

}  // namespace
