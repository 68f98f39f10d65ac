/*
 * Checks the rules that compare two single items: whether they share a text line, align at an
 * edge, stand close enough together or differ too much in size. Evaluate takes the items in a
 * fixed order, and for the gap rule the first is the one that follows. A rule that has nothing to
 * say returns applies as false, also for null or empty items, and its score is then not looked at.
 */
#include "textedit/analysis/item_pair_rules.h"

#include <gtest/gtest.h>

#include "piece_fixture.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

std::shared_ptr<CLineItem> LineAt(CPdfiumRect box, const std::wstring& text = L"text", float space = 5.0f, int32_t kind = 0) {
  return MakeLine({MakePiece(box, text, space)}, kind);
}

// Heights that overlap by 9 of 10 score 1 and by 8 of 10 score 0. A bullet passes with only 5 of
// its 10, provided it stands left of the line; a word in nearly the same place does not.
TEST(SameLineRule, OverlapMarkersAndHorizontalOverlap) {
  CSameLineRule rule{CPdfiumMatrix()};
  const struct {
    const char* name;
    CPdfiumRect a;
    CPdfiumRect b;
    std::wstring bText;
    bool applies;
    int32_t score;
  } cases[] = {
      {"90 % overlap", Box(0, 50, 0, 10), Box(60, 90, 1, 11), L"text", true, 1},
      {"80 % overlap", Box(0, 50, 0, 10), Box(60, 90, 2, 12), L"text", true, 0},
      {"bullet left of a taller line", Box(20, 90, 0, 20), Box(0, 8, 15, 25), L"\x2022", true, 0},
      {"bullet right of the line", Box(0, 50, 0, 20), Box(60, 68, 15, 25), L"\x2022", false, 0},
      {"word left of a taller line", Box(20, 90, 0, 20), Box(0, 12, 15, 25), L"ab", false, 0},
      {"overlapping columns", Box(0, 50, 0, 10), Box(20, 70, 6, 16), L"text", false, 0},
      {"the next line", Box(0, 50, 0, 10), Box(0, 50, 20, 30), L"text", false, 0},
  };
  for (const auto& c : cases) {
    const RuleResult r = rule.Evaluate(LineAt(c.a), LineAt(c.b, c.bText));
    EXPECT_EQ(r.applies, c.applies) << c.name;
    if (c.applies) {
      EXPECT_EQ(r.score, c.score) << c.name;
    }
  }
}

TEST(EdgeAlignmentRule, ModesAndStrictTolerance) {
  // Item sizes 5: the tolerance is 5 x k.
  auto a = LineAt(Box(10, 100, 0, 10));
  auto b = LineAt(Box(13, 140, 20, 30));
  auto c = LineAt(Box(30, 120, 20, 30));  // centre 75 as a's is 55: 20 apart
  const struct {
    int32_t mode;
    float k;
    std::shared_ptr<CLineItem> other;
    bool applies;
  } cases[] = {
      {1, 1.0f, b, true},   {2, 1.0f, b, false}, {3, 1.0f, b, false}, {4, 1.0f, b, false},
      {1, 0.6f, b, false},  // tolerance 3 is strict against a distance of 3
      {1, 0.0f, a, false},  // k = 0 aligns nothing, not even an item with itself
      {5, 1.0f, a, true},   {3, 5.0f, c, true},  {6, 1.0f, a, false}, {0, 1.0f, a, false},
  };
  for (const auto& cs : cases) {
    // Mode and factor are fixed at construction, so each case needs its own rule. Modes 0 and 6
    // match nothing, not even an item with itself.
    CEdgeAlignmentRule rule(CPdfiumMatrix(), cs.mode, cs.k);
    EXPECT_EQ(rule.Evaluate(a, cs.other).applies, cs.applies) << "mode " << cs.mode << " k " << cs.k;
  }
}

// With factor 3 and unit 5 the gap may reach about 15: a gap of 10 passes and one of 20 costs two
// points.
TEST(ItemGapRule, JudgesTheGapWhenAFollowsB) {
  CItemGapRule rule(CPdfiumMatrix(), 3.0f);
  auto b = LineAt(Box(0, 50, 0, 10));
  EXPECT_FALSE(rule.Evaluate(b, LineAt(Box(60, 90, 0, 10))).applies);  // b starts right of a
  // The items overlap by 10 here, which is neither rewarded nor punished.
  const RuleResult inside = rule.Evaluate(LineAt(Box(40, 90, 0, 10)), b);
  EXPECT_TRUE(inside.applies);
  EXPECT_EQ(inside.score, 0);
  // Gaps 0 (touching), 10 and 20 with unit 5: 0, 0, -2.
  EXPECT_EQ(rule.Evaluate(LineAt(Box(50, 90, 0, 10)), b).score, 0);
  EXPECT_EQ(rule.Evaluate(LineAt(Box(60, 90, 0, 10)), b).score, 0);
  EXPECT_EQ(rule.Evaluate(LineAt(Box(70, 90, 0, 10)), b).score, -2);
  EXPECT_FALSE(rule.Evaluate(nullptr, b).applies);
  // A wide factor falls to 3 beside a separated cell.
  CItemGapRule wide(CPdfiumMatrix(), 8.0f);
  EXPECT_EQ(wide.Evaluate(LineAt(Box(70, 90, 0, 10)), b).score, 3);
  // Under factor 8 the same gap of 20 earned 3. With the factor down to 3 it exceeds 15 again.
  EXPECT_EQ(wide.Evaluate(LineAt(Box(70, 90, 0, 10), L"text", 5.0f, kSeparatedCell), b).score, -2);
}

TEST(ItemSizeJumpRule, ComparesALeftmostPieceWithTheOtherLine) {
  CItemSizeJumpRule rule{CPdfiumMatrix()};
  auto big = MakeLine({MakePiece(Box(0, 50, 0, 20), L"Title", 5.0f, 20.0f)});
  auto small = MakeLine({MakePiece(Box(60, 70, 0, 5), L"1", 2.0f, 6.0f)});
  EXPECT_EQ(rule.Evaluate(small, big).score, -1);
  auto empty = std::make_shared<CLineItem>();
  // An item without pieces has no leftmost piece to compare, so the rule does not apply.
  EXPECT_FALSE(rule.Evaluate(empty, big).applies);
  EXPECT_FALSE(rule.Evaluate(small, nullptr).applies);
}

}  // namespace
}  // namespace textedit::analysis
