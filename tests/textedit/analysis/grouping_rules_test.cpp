/*
 * Checks the rules that decide whether a candidate line may join a group: vertical distance,
 * column overlap, and content lying between the two. Each rule gets the candidate first and the
 * group second, and can refuse through applies or weigh through score. The distance and intrusion
 * rules also need a GroupingContext set beforehand and refuse without one. They hold it by
 * pointer, so tests change the context, its nodes or its output list between calls and expect the
 * next answer to follow.
 */
#include "textedit/analysis/grouping_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "piece_fixture.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// The font size goes on the line's own style; the default 0 stands for no known size and makes the
// overlap rule fall back on heights.
std::shared_ptr<CLineItem> Line(CPdfiumRect box, int32_t kind = kPlainLine, float fontSize = 0.0f) {
  auto line = MakeLine({MakePiece(box, L"line", 5.0f)}, kind);
  line->textStyle.fontSize = fontSize;
  return line;
}

std::shared_ptr<CItemGroup> GroupOf(const std::vector<std::shared_ptr<CLineItem>>& lines) {
  auto group = std::make_shared<CItemGroup>(nullptr, false);
  for (const auto& l : lines) group->children.push_back(l);
  // The children were pushed directly, so the bounds have to be computed here before a rule can
  // measure the group.
  group->UpdateBounds();
  return group;
}

TEST(LineDistanceRule, TightPassAndOrdinaryPass) {
  // Group line 100..110, candidate lines 10 high whose top lies d below it.
  const auto candidate = [](float d) { return Line(Box(0, 100, 90 - d, 100 - d)); };
  GroupingContext context;
  CLineDistanceRule rule(CPdfiumMatrix(), 0.5f);
  EXPECT_FALSE(rule.Evaluate(candidate(4), GroupOf({Line(Box(0, 100, 100, 110))})).applies);  // no context
  rule.SetContext(&context);

  context.passFlag = true;
  const auto plain = GroupOf({Line(Box(0, 100, 100, 110))});
  const auto list = GroupOf({Line(Box(0, 100, 100, 110), kListLine)});
  // All lines are 10 high. In the tight pass with k 0.5 the limit is 0.5 * 10 = 5, exclusive: 4
  // applies and 5 does not. A negative d means overlap: at -8 the candidate covers 98..108 of a
  // group line at 100..110 and still applies, at -9 no longer. In the ordinary pass a near line
  // (12) scores 1, or 3 after a list line, and a farther one applies without credit until 35 is
  // refused.
  const struct {
    bool tight;
    float k;
    float d;
    bool applies;
    int32_t score;
    int32_t afterList;
  } cases[] = {
      {true, 0.5f, 4, true, 1, 1},    {true, 0.5f, 5, false, 0, 0},   {true, 0.5f, -8, true, 1, 1},
      {true, 0.5f, -9, false, 0, 0},  {false, 2.5f, 12, true, 1, 3},  {false, 2.5f, 20, true, 0, 0},
      {false, 2.5f, 34, true, 0, 0},  {false, 2.5f, 35, false, 0, 0},
  };
  for (const auto& cs : cases) {
    // The rule already holds this context, so changing the flag is enough to switch passes;
    // SetContext is not called again.
    context.passFlag = cs.tight;
    rule.SetDistanceFactor(cs.k);
    const RuleResult r = rule.Evaluate(candidate(cs.d), plain);
    EXPECT_EQ(r.applies, cs.applies) << "k " << cs.k << " d " << cs.d;
    // The scores in the table's refused rows are mere fillers and are not compared.
    if (!cs.applies) continue;
    EXPECT_EQ(r.score, cs.score) << "k " << cs.k << " d " << cs.d;
    EXPECT_EQ(rule.Evaluate(candidate(cs.d), list).score, cs.afterList) << "after a list line, d " << cs.d;
  }
}

TEST(ColumnOverlapRule, WeakOverlapWithUnlikeFonts) {
  CColumnOverlapRule rule{CPdfiumMatrix()};
  const auto group = GroupOf({Line(Box(0, 100, 100, 110), kPlainLine, 10)});
  // The group spans 0..100 and each candidate is 100 wide, so its left edge sets the shared part:
  // 80 leaves 20 %, 70 leaves 30 %. No shared width refuses outright. A weak overlap costs 1
  // point, or 10 when the fonts differ greatly; from 30 % on the cases cost nothing.
  const struct {
    const char* name;
    float left;
    float fontSize;
    bool applies;
    int32_t score;
  } cases[] = {
      {"beside the group", 110, 10, false, 0},
      {"20 % with a font twice as large", 80, 20, true, -10},
      {"20 % with equal fonts", 80, 10, true, -1},
      {"30 % with equal fonts", 70, 10, true, 0},
      {"80 % with a font twice as large", 20, 20, true, 0},
  };
  for (const auto& c : cases) {
    const RuleResult r = rule.Evaluate(Line(Box(c.left, c.left + 100, 80, 90), kPlainLine, c.fontSize), group);
    EXPECT_EQ(r.applies, c.applies) << c.name;
    EXPECT_EQ(r.score, c.score) << c.name;
  }
  // Without font sizes the heights compare, with factor 2.
  EXPECT_EQ(rule.Evaluate(Line(Box(80, 180, 60, 81)), GroupOf({Line(Box(0, 100, 100, 110))})).score, -10);
  // Height 19 against 10 is 1.9 times and still counts as alike, whereas the 21 of the check above
  // is over twice.
  EXPECT_EQ(rule.Evaluate(Line(Box(80, 180, 70, 89)), GroupOf({Line(Box(0, 100, 100, 110))})).score, -1);
}

class GroupIntrusionRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group_ = GroupOf({groupLine_});
    // Content order: the group's line (taken), the candidate, the free line.
    nodes_[0].item = groupLine_;
    // A visited node is already in a group and is no longer looked at as a free line.
    nodes_[0].visited = true;
    nodes_[1].item = candidate_;
    nodes_[2].item = between_;
    nodes_[0].nextInContentOrder = &nodes_[1];
    nodes_[1].nextInContentOrder = &nodes_[2];
    context_.firstNode = &nodes_[0];
    context_.output = &output_;
    // The group under test is itself in the output list, so the rule must not take it for an
    // intruder.
    output_.push_back(group_);
    rule_.SetContext(&context_);
  }

  std::shared_ptr<CLineItem> groupLine_ = Line(Box(0, 100, 100, 110), kPlainLine, 10);
  std::shared_ptr<CLineItem> candidate_ = Line(Box(0, 100, 70, 80), kPlainLine, 10);
  std::shared_ptr<CLineItem> between_ = Line(Box(0, 100, 85, 95), kPlainLine, 10);
  std::shared_ptr<CItemGroup> group_;
  ItemNode nodes_[3];
  std::vector<std::shared_ptr<CItemGroup>> output_;
  GroupingContext context_;
  CGroupIntrusionRule rule_{CPdfiumMatrix()};
};

TEST_F(GroupIntrusionRuleTest, FreeLineBetweenIntrudesUntilVisited) {
  EXPECT_FALSE(rule_.Evaluate(candidate_, group_).applies);
  nodes_[2].visited = true;
  const RuleResult r = rule_.Evaluate(candidate_, group_);
  EXPECT_TRUE(r.applies);
  EXPECT_EQ(r.score, 0);
}

TEST_F(GroupIntrusionRuleTest, EarlierGroupInTheSpanningBoxIntrudes) {
  // With the free line visited, only the finished groups in the output list can still intrude.
  nodes_[2].visited = true;
  output_.push_back(GroupOf({between_}));
  EXPECT_FALSE(rule_.Evaluate(candidate_, group_).applies);
  // A group off to the side reaches into nothing.
  output_.back() = GroupOf({Line(Box(200, 300, 85, 95), kPlainLine, 10)});
  EXPECT_TRUE(rule_.Evaluate(candidate_, group_).applies);
}

TEST_F(GroupIntrusionRuleTest, FreeLineOverlappingTheCandidateWithAMuchLargerFont) {
  // Meeting the candidate, covering more of the spanning box than of it, but
  // more than twice the candidate's size: no intrusion.
  auto big = Line(Box(0, 100, 75, 105), kPlainLine, 30);
  nodes_[2].item = big;
  EXPECT_TRUE(rule_.Evaluate(candidate_, group_).applies);
  // Same box as before, but size 12 is only 1.2 times the candidate's 10, so the line counts as
  // like text and intrudes.
  auto like = Line(Box(0, 100, 75, 105), kPlainLine, 12);
  nodes_[2].item = like;
  EXPECT_FALSE(rule_.Evaluate(candidate_, group_).applies);
}

TEST(GroupIntrusionRule, NoContextDoesNotApply) {
  CGroupIntrusionRule rule{CPdfiumMatrix()};
  EXPECT_FALSE(rule.Evaluate(Line(Box(0, 1, 0, 1)), GroupOf({Line(Box(0, 1, 2, 3))})).applies);
}

}  // namespace
}  // namespace textedit::analysis
