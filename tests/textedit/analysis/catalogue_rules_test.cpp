/*
 * Feeds hand-built lines, pieces and cell records to rules that judge a pair of neighbours, and
 * checks the two halves of a RuleResult: applies, which can forbid a pairing, and score, which
 * weighs it. Box takes left, right, bottom, top with y upwards, so the geometry in the tables can
 * be read off directly. Rules that look at surroundings get them through the constructor as
 * separator or cell lists, while the region rule gets its box later through SetContext. What a
 * null argument yields differs from rule to rule, so it is pinned per rule.
 */
#include <gtest/gtest.h>

#include "piece_fixture.h"
#include "textedit/analysis/cell_rules.h"
#include "textedit/analysis/list_line_rules.h"
#include "textedit/analysis/pass_records.h"
#include "textedit/analysis/region_rule.h"
#include "textedit/analysis/separator_rules.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// Wraps the text in a single piece, so the line's text is exactly the string given. The default
// box suits rules that look only at text or kind; geometric tests pass their own.
std::shared_ptr<CLineItem> TextLine(const std::wstring& text, int32_t kind = kPlainLine, CPdfiumRect box = Box(0, 50, 0, 10)) {
  return MakeLine({MakePiece(box, text, 5.0f)}, kind);
}

// The blank after the marker counts but outer blanks do not: "1. a" has 4 characters, less 2 for
// the marker leaves 2 and scores, while "1. ab" leaves 3 and gets 0. A text shorter than its
// marker, as "1", must also give 0. The score is rounded away from zero at the half (0.5 to 1,
// -0.5 to -1) and capped, so 125 becomes 100.
TEST(ShortListItemRule, ScoresAListItemOfAtMostTwoCharactersBeyondItsMarker) {
  const struct {
    std::wstring text;
    float score;
    int32_t expected;
  } cases[] = {{L"1. a", 20.0f, 20}, {L" 1. a ", 20.0f, 20}, {L"1.a", 0.5f, 1},  {L"1. ab", 20.0f, 0},
               {L"1", 20.0f, 0},     {L"1. a", 125.0f, 100}, {L"1. a", -0.5f, -1}};
  auto a = TextLine(L"Some plain line");
  for (const auto& c : cases) {
    auto b = TextLine(c.text, kNumberedItem);
    // The marker is set by hand because TextLine passes on only the kind, and the rule needs the
    // marker's length to know what lies beyond it.
    b->markerText = L"1.";
    CShortListItemRule rule(c.score);
    const RuleResult r = rule.Evaluate(a, b);
    EXPECT_TRUE(r.applies);
    EXPECT_EQ(r.score, c.expected) << std::string(c.text.begin(), c.text.end());
  }
  // Neutral: b no list item, a a list line, a null.
  CShortListItemRule rule(20.0f);
  EXPECT_EQ(rule.Evaluate(a, TextLine(L"1. a")).score, 0);
  EXPECT_EQ(rule.Evaluate(TextLine(L"x", kListLine), TextLine(L"1. a", kNumberedItem)).score, 0);
  EXPECT_TRUE(rule.Evaluate(nullptr, a).applies);
}

// Both sides matter: a must look like a comment of sufficient length and b must be plain ASCII,
// which an empty b still satisfies. Here applies carries the answer.
TEST(CommentLineRule, SourceCommentsBesidePlainAscii) {
  const struct {
    std::wstring a;
    std::wstring b;
    bool applies;
  } cases[] = {
      {L"// twenty characters", L"int x = 1;", true},
      {L"  % a comment of TeX", L"", true},
      {L"%12,345.678", L"text", false},     // a percentage figure, not a comment
      {L"// nine c", L"text", false},       // too short
      {L"// twenty characters", L"caf\x00E9", false},
      {L"twenty characters here", L"text", false},
  };
  CCommentLineRule rule;
  for (const auto& c : cases) {
    EXPECT_EQ(rule.Evaluate(TextLine(c.a), TextLine(c.b)).applies, c.applies) << std::string(c.a.begin(), c.a.end());
  }
  // A missing neighbour means no match here, unlike the scoring rules of this file, which still
  // apply on null and stay neutral.
  EXPECT_FALSE(rule.Evaluate(TextLine(L"// twenty characters"), nullptr).applies);
}

TEST(LeaderLineRule, ALeaderLineOnEitherSideScoresFull) {
  CLeaderLineRule rule;
  EXPECT_EQ(rule.Evaluate(TextLine(L"a", kLeaderLine), TextLine(L"b")).score, 100);
  EXPECT_EQ(rule.Evaluate(TextLine(L"a"), TextLine(L"b", kLeaderLine)).score, 100);
  EXPECT_EQ(rule.Evaluate(TextLine(L"a"), TextLine(L"b")).score, 0);
  EXPECT_TRUE(rule.Evaluate(nullptr, nullptr).applies);
}

// Overlap on one axis is enough. In the first pair x is disjoint but y shares 2..8; in the last
// both axes meet only at 10, an overlap of length zero, which must not count.
TEST(ProjectionOverlapRule, RowsAndColumnsButNotTouchingEdges) {
  CProjectionOverlapRule rule;
  const auto cell = [](CPdfiumRect r) {
    auto c = std::make_shared<CellRecord>();
    c->rect = r;
    return c;
  };
  EXPECT_TRUE(rule.Evaluate(cell(Box(0, 10, 0, 10)), cell(Box(30, 40, 2, 8))).applies);   // one row
  EXPECT_TRUE(rule.Evaluate(cell(Box(0, 10, 0, 10)), cell(Box(2, 8, 30, 40))).applies);   // one column
  EXPECT_FALSE(rule.Evaluate(cell(Box(0, 10, 0, 10)), cell(Box(10, 20, 10, 20))).applies);  // corners touch
}

TEST(SeparatorRules, RuleLinesBetweenWords) {
  const CPdfiumRect left = Box(0, 40, 0, 10);
  const CPdfiumRect right = Box(50, 90, 0, 10);
  const CPdfiumRect both = Box(0, 90, 0, 10);
  // The words end at x 40 and start at 50, and are 0..10 high. A line in the gap counts once it
  // reaches 2 beyond them at both ends (-2..12), but not at 0..11. A line cutting into a word must
  // be far taller (-8..18) and lie close to the word's edge: 39 is 1.0 inside the edge at 40 and
  // passes, 37 is 3.0 inside and fails.
  const struct {
    const char* name;
    SeparatorBox line;
    bool separates;
  } cases[] = {
      {"between, reaching beyond", {44, 46, -2, 12, 0}, true},
      {"crossing the left word 1.0 inside, tall", {39, 41, -8, 18, 0}, true},
      {"crossing the left word 3.0 inside, tall", {37, 38, -8, 18, 0}, false},
      {"crossing the left word, not tall", {39, 41, -2, 12, 0}, false},
      {"short, within 1.5 of the words", {44, 46, 0, 11, 0}, false},
      {"elsewhere", {200, 202, -2, 12, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSeparatedBetween({c.line}, both, left, right), c.separates) << c.name;
  }
  // The line at 44..46 stands between "left" and "right", so both rules refuse that pair. The
  // piece at 41..43 ends before the line begins, so nothing divides it from "left".
  const std::vector<SeparatorBox> boxes = {{44, 46, -2, 12, 0}};
  CChildSeparatorRule child(CPdfiumMatrix(), &boxes);
  auto line = MakeLine({MakePiece(left, L"left", 5)});
  EXPECT_FALSE(child.Evaluate(MakePiece(right, L"right", 5), line).applies);
  EXPECT_TRUE(child.Evaluate(MakePiece(Box(41, 43, 0, 10), L"x", 5), line).applies);
  CItemSeparatorRule items(CPdfiumMatrix(), &boxes);
  EXPECT_FALSE(items.Evaluate(MakeLine({MakePiece(right, L"right", 5)}), line).applies);
  EXPECT_TRUE(items.Evaluate(std::make_shared<CLineItem>(), line).applies);  // no piece, no separation
}

TEST(IntrudingItemRule, AFreeCellOfSimilarSizeBetweenThePairIntrudes) {
  auto a = TextLine(L"left", kPlainLine, Box(0, 50, 0, 10));
  auto b = TextLine(L"right", kPlainLine, Box(60, 100, 0, 10));
  a->textStyle.fontSize = b->textStyle.fontSize = 10.0f;
  // The third cell covers 20..80 by 5..15 and so reaches into both a and b. It intrudes only when
  // free and of similar size: 10 against 10 does, while 30 (three times) and 4 (0.4 times) do not,
  // nor does a merged cell.
  const struct {
    float size;
    bool merged;
    bool applies;
  } cases[] = {{10.0f, false, false}, {30.0f, false, true}, {4.0f, false, true}, {10.0f, true, true}};
  for (const auto& c : cases) {
    auto other = TextLine(L"across", kPlainLine, Box(20, 80, 5, 15));
    other->textStyle.fontSize = c.size;
    // The pair's own cells are in the list as well, as in a real pass. The rule has to pass over
    // them, or the cases expected to apply would fail.
    CellRecordList cells = {std::make_shared<CellRecord>(a), std::make_shared<CellRecord>(b),
                            std::make_shared<CellRecord>(other)};
    for (auto& cell : cells) cell->rect = cell->item->bounds;
    cells[2]->merged = c.merged;
    CIntrudingItemRule rule(CPdfiumMatrix(), &cells);
    EXPECT_EQ(rule.Evaluate(a, b).applies, c.applies) << c.size << (c.merged ? " merged" : "");
  }
  CellRecordList none;
  EXPECT_TRUE(CIntrudingItemRule(CPdfiumMatrix(), &none).Evaluate(a, b).applies);
}

TEST(RegionRule, PiecesInsideOrMostlyInside) {
  CRegionRule rule;
  EXPECT_FALSE(rule.Evaluate(MakePiece(Box(1, 2, 1, 2), L"x", 1), nullptr).applies);  // no region yet
  rule.SetContext(Box(0, 100, 0, 100));
  // The region is 0..100 on both axes. The box from -5 to 20 keeps 20 of its 25 units inside on
  // each axis and passes; those from -10 to 15 keep only 15 of 25 on one axis and are refused,
  // even with the other axis fully inside.
  const struct {
    CPdfiumRect box;
    bool applies;
  } cases[] = {{Box(10, 20, 10, 20), true},  {Box(-5, 20, -5, 20), true},  {Box(-10, 15, 0, 20), false},
               {Box(0, 20, -10, 15), false}, {Box(200, 210, 0, 10), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(rule.Evaluate(MakePiece(c.box, L"word", 2, 10.0f), nullptr).applies, c.applies) << c.box.left;
  }
  EXPECT_FALSE(rule.Evaluate(nullptr, nullptr).applies);
}

}  // namespace
}  // namespace textedit::analysis
