#include "textedit/analysis/list_detection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "corpus_lines.h"
#include "layout/model/list_prefix_match.h"
#include "textedit/analysis/block_rule_set.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/piece_rules.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakePiece;
using testing::FakeRun;
using testing::MakeLine;

// A font of a real page: the marker tests need a font name.
class ListDetection : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = model_test::LoadCorpusPage("rl-text-lists.pdf", 0);
    font_ = testing::FirstTextFont(*page_);
    ASSERT_NE(font_, nullptr);
    InitNumberingContext(&context_, CPdfiumMatrix());
  }

  // A line of words 5 apart, each 6 wide per character.
  std::shared_ptr<CLineItem> Words(const std::vector<std::wstring>& words) {
    std::vector<std::shared_ptr<FakePiece>> pieces;
    float x = 0;
    for (const auto& w : words) {
      const float width = 6.0f * static_cast<float>(w.size());
      auto p = std::make_shared<FakePiece>(Box(x, x + width, 0, 10), w, 3.0f, 10.0f);
      p->SetFont(font_);
      pieces.push_back(p);
      x += width + 5.0f;
    }
    return MakeLine(pieces);
  }

  std::unique_ptr<model_test::LoadedPage> page_;
  const CPdfiumFont* font_ = nullptr;
  NumberingContext context_;
};

TEST_F(ListDetection, MarkersBulletsAndBareNumbers) {
  const struct {
    std::vector<std::wstring> pieces;
    bool marked;
    int32_t kind;
    int32_t format;
  } cases[] = {
      {{L"a", L"Example"}, false, kPlainLine, kNoListFormat},   // a letter without its closing character
      {{L"a) ", L"Example"}, true, kNumberedItem, 5},
      {{L"1.500 kg"}, false, kPlainLine, kNoListFormat},        // a decimal number
      {{L"1.2.3 Heading"}, true, kNumberedItem, 1},
      {{L"12"}, true, kNumberedItem, 1},
      {{L"123456"}, false, kBareNumber, kNoListFormat},
      {{L"Quarterly report"}, false, kPlainLine, kNoListFormat},
      {{L"Quarterly", L"report"}, false, kPlainLine, kNoListFormat},
      {{L"Q", L"uarterly"}, false, kPlainLine, kNoListFormat},  // a letter label needs its closing character
      {{L"1", L"Glyph footer"}, true, kNumberedItem, 1},        // a number before a gap
      {{L"1Glyph"}, false, kPlainLine, kNoListFormat},
      {{L"IV. Results"}, true, kNumberedItem, 2},
      {{L"\x2022", L"item"}, true, kListLine, kNoListFormat},
  };
  for (const auto& c : cases) {
    auto item = Words(c.pieces);
    const std::wstring text = item->text;
    EXPECT_EQ(ClassifyListMarker(&context_, item.get(), text), c.marked) << std::string(text.begin(), text.end());
    EXPECT_EQ(item->kind, c.kind) << std::string(text.begin(), text.end());
    EXPECT_EQ(item->listFormat, c.format) << std::string(text.begin(), text.end());
  }
  auto bullet = Words({L"\x2022", L"item"});
  ClassifyListMarker(&context_, bullet.get(), bullet->text);
  EXPECT_EQ(bullet->markerText, L"\x2022");
  auto numbered = Words({L"(3) ", L"Third"});
  ASSERT_TRUE(ClassifyListMarker(&context_, numbered.get(), numbered->text));
  EXPECT_EQ(numbered->markerText, L"(3)");
  EXPECT_EQ(numbered->numberText, L"3");
  EXPECT_NE(context_.numberingMatch, numbered->numberingMatch);  // the context took a fresh match
  // Without a font name nothing is classified.
  auto plain = MakeLine({std::make_shared<FakePiece>(Box(0, 10, 0, 10), L"1. Item", 3.0f)});
  EXPECT_FALSE(ClassifyListMarker(&context_, plain.get(), plain->text));
}

TEST_F(ListDetection, ListFormatsRepeatRunToRun) {
  // "i" is roman and a letter, "C" roman and a letter: the roman reading
  // wins whatever the formats' addresses.
  for (int round = 0; round < 3; ++round) {
    NumberingContext context;
    InitNumberingContext(&context, CPdfiumMatrix());
    auto roman = Words({L"i. ", L"first"});
    ASSERT_TRUE(ClassifyListMarker(&context, roman.get(), roman->text));
    EXPECT_EQ(roman->listFormat, 3);
    auto letter = Words({L"b) ", L"second"});
    ASSERT_TRUE(ClassifyListMarker(&context, letter.get(), letter->text));
    EXPECT_EQ(letter->listFormat, 5);
  }
}

TEST(LeaderDots, FiveDotsWithBlanksBetween) {
  const struct {
    std::wstring text;
    bool leader;
  } cases[] = {{L"Chapter 1 . . . . . 5", true}, {L"Total.....12", true}, {L"a.b.c.d.e.", false}, {L"....", false}};
  for (const auto& c : cases) {
    CLineItem item;
    EXPECT_EQ(MarkLeaderDotLine(&item, c.text), c.leader);
    EXPECT_EQ(item.kind, c.leader ? kLeaderLine : kPlainLine);
  }
}

std::shared_ptr<CLineItem> RunLine(const std::vector<std::wstring>& runs, float top = 10) {
  auto item = std::make_shared<CLineItem>();
  float x = 0;
  for (const auto& r : runs) {
    const float width = 6.0f * static_cast<float>(r.size());
    item->runs.push_back(std::make_shared<FakeRun>(r, 10.0f, 0, Box(x, x + width, top - 10, top), 6.0f));
    x += width + 6.0f;
  }
  return item;
}

TEST(LineKinds, RepeatedOpeningsNeedLengthOrNumbers) {
  const struct {
    std::wstring opening;
    int lines;
    bool marked;
  } cases[] = {{L"-", 5, false}, {L"-", 8, true}, {L"Step", 3, true}, {L"Step", 2, false}, {L" ab", 3, true}};
  for (const auto& c : cases) {
    AnalysisItemList lines;
    for (int i = 0; i < c.lines; ++i) lines.push_back(RunLine({c.opening, L"text " + std::to_wstring(i)}));
    MarkRepeatedPrefixLines(lines);
    for (const auto& line : lines) {
      EXPECT_EQ(AsLineItem(line)->kind, c.marked ? kListLine : kPlainLine) << c.lines << " lines";
    }
  }
  // A list line breaks the run, and the reference carries over it.
  AnalysisItemList lines = {RunLine({L"Step", L"1"}), RunLine({L"Step", L"2"})};
  auto numbered = RunLine({L"1.", L"x"});
  numbered->kind = kNumberedItem;
  lines.push_back(numbered);
  for (int i = 0; i < 3; ++i) lines.push_back(RunLine({L"Step", L"n"}));
  MarkRepeatedPrefixLines(lines);
  EXPECT_EQ(AsLineItem(lines[0])->kind, kPlainLine);
  EXPECT_EQ(AsLineItem(lines[5])->kind, kListLine);
}

TEST(LineKinds, LabelLinesComeInPairs) {
  AnalysisItemList pair = {RunLine({L"Name:"}), RunLine({L"Date: __"})};
  MarkLabelLines(pair);
  EXPECT_EQ(AsLineItem(pair[0])->kind, kListLine);
  EXPECT_EQ(AsLineItem(pair[1])->kind, kListLine);
  AnalysisItemList single = {RunLine({L"Name:"}), RunLine({L"plain"})};
  MarkLabelLines(single);
  EXPECT_EQ(AsLineItem(single[0])->kind, kPlainLine);
  // A label cell followed by a wide gap counts too.
  auto cells = std::make_shared<CLineItem>();
  cells->runs.push_back(std::make_shared<FakeRun>(L"Name:", 10.0f, 0, Box(0, 30, 0, 10), 6.0f));
  cells->runs.push_back(std::make_shared<FakeRun>(L"Ann", 10.0f, 0, Box(60, 78, 0, 10), 6.0f));
  EXPECT_EQ(CountBlankCellsAfter(cells->runs, 0), 5);
  AnalysisItemList table = {cells, RunLine({L"Age:"})};
  MarkLabelLines(table);
  EXPECT_EQ(cells->kind, kListLine);
}

TEST_F(ListDetection, NumberedRunsInAGroup) {
  const auto numbered = [&](const std::wstring& n, bool edge) {
    auto item = Words({n + L". ", L"entry"});
    EXPECT_TRUE(ClassifyListMarker(&context_, item.get(), item->text));
    if (edge) item->pieces[0]->SetEdgeLine(true);
    return item;
  };
  auto group = std::make_shared<CItemGroup>(nullptr, false);
  group->children = {numbered(L"1", false), Words({L"plain"})};
  DetectKindsInGroup(CPdfiumMatrix(), group);
  EXPECT_EQ(AsLineItem(group->children[0])->kind, kPlainLine);  // a lone numbered line

  AnalysisItemList two = {numbered(L"1", false), numbered(L"2", false)};
  DetectListsInGroup(two);
  EXPECT_EQ(AsLineItem(two[0])->kind, kNumberedItem);
  EXPECT_FALSE(AsLineItem(two[0])->inListRun);

  AnalysisItemList three = {numbered(L"1", true), numbered(L"2", false), numbered(L"3", false)};
  DetectListsInGroup(three);
  for (const auto& item : three) EXPECT_TRUE(AsLineItem(item)->inListRun);
}

TEST_F(ListDetection, PieceStyleTests) {
  auto item = Words({L"a", L"b"});
  EXPECT_TRUE(PiecesShareFontName(*item));
  EXPECT_TRUE(PiecesShareColours(*item));
  EXPECT_TRUE(PiecesShareFontSize(*item));
  auto mixed = MakeLine({std::make_shared<FakePiece>(Box(0, 5, 0, 10), L"a", 3.0f, 10.0f),
                         std::make_shared<FakePiece>(Box(6, 9, 0, 10), L"b", 3.0f, 11.0f)});
  static_cast<FakePiece*>(mixed->pieces[0].get())->SetFont(font_);
  EXPECT_FALSE(PiecesShareFontName(*mixed));
  EXPECT_FALSE(PiecesShareFontSize(*mixed));
  EXPECT_FALSE(PiecesShareFontName(CLineItem()));
  EXPECT_EQ(GetFontBaseName(font_), L"Helvetica-Bold");  // the heading font
}

// rl-text-lists page 1 as pdftotext reads it. The first stage marks the
// bullets, the numbered headings, the lone markers 1 to 3 and a to c
// (pdftotext gives them lines of their own), and provisionally every line
// opening with a letter run and a period ("glyph. Document"); the group
// detection then keeps the numbering runs and makes the rest plain.
TEST_F(ListDetection, MarksTheListLinesOfARealPage) {
  const auto lines = testing::ReadCorpusLines("rl-text-lists.pdf", 1, font_);
  ASSERT_GT(lines.size(), 20u);
  AnalysisItemList items;
  for (const auto& line : lines) {
    auto item = MakeLine(line.words);
    ClassifyListMarker(&context_, item.get(), item->text);
    items.push_back(item);
  }
  DetectListsInGroup(items);
  const std::set<std::wstring> numbered = {L"1. Section about portfolio", L"2. Section about annotation",
                                           L"1", L"2", L"3", L"a", L"b", L"c"};
  int bullets = 0, numbers = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::wstring& t = lines[i].text;
    const std::string shown(t.begin(), t.end());
    const int32_t kind = AsLineItem(items[i])->kind;
    if (t[0] == L'\x2022') {
      EXPECT_EQ(kind, kListLine) << shown;
      ++bullets;
    } else if (numbered.count(t)) {
      EXPECT_EQ(kind, kNumberedItem) << shown;
      ++numbers;
    } else {
      EXPECT_EQ(kind, kPlainLine) << shown;
    }
  }
  EXPECT_EQ(bullets, 4);
  EXPECT_EQ(numbers, 8);
}

// The piece vote of the first stage on real lines: each word continues its
// line (gap and base line), the first word of the next line does not.
TEST_F(ListDetection, PieceVoteFollowsTheLinesOfARealPage) {
  for (const char* file : {"rl-text-lists.pdf", "lo-report.pdf"}) {
    auto loaded = model_test::LoadCorpusPage(file, 0);
    const auto lines = testing::ReadCorpusLines(file, 1, testing::FirstTextFont(*loaded));
    ASSERT_GT(lines.size(), 5u) << file;
    CPieceRuleSet vote;
    vote.AddRule(std::make_shared<CPieceGapRule>(CPdfiumMatrix(), 3.0f));
    vote.AddRule(std::make_shared<CPieceBaselineRule>(CPdfiumMatrix(), 0.1f));
    int joined = 0, refused = 0, pairs = 0, lineStarts = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      auto item = MakeLine({lines[i].words[0]});
      for (size_t w = 1; w < lines[i].words.size(); ++w) {
        ++pairs;
        if (vote.Evaluate(lines[i].words[w], item)) {
          ++joined;
          item->pieces.push_back(lines[i].words[w]);
          item->bounds = ComputeItemBounds(*item);
        }
      }
      if (i + 1 < lines.size()) {
        // pdftotext puts a bullet and its text, or cells of one row, on
        // lines of their own: those overlap by more than half and join.
        const CPdfiumRect a = ComputeItemBounds(*item);
        const CPdfiumRect b = *lines[i + 1].words[0]->GetRect();
        const float overlap = std::fmin(a.top, b.top) - std::fmax(a.bottom, b.bottom);
        const bool sameLine = overlap > 0.5f * std::fmin(a.Height(), b.Height());
        const bool joins = vote.Evaluate(lines[i + 1].words[0], item);
        if (sameLine) {
          EXPECT_TRUE(joins) << file << " line " << i;
        } else {
          ++lineStarts;
          if (!joins) ++refused;
        }
      }
    }
    // Words pdftotext keeps on one line whose gap exceeds three units are
    // the cells of a table row or a marker before its text.
    EXPECT_GE(joined * 10, pairs * 9) << file << ": " << joined << " of " << pairs;
    EXPECT_EQ(refused, lineStarts) << file;
  }
}

}  // namespace
}  // namespace textedit::analysis
