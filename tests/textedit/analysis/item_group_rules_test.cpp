/*
 * Checks how each grouping rule scores a candidate line or paragraph against the group it might
 * join. A test builds boxes with the helpers, hands the rule a GroupingContext and calls Evaluate
 * with the candidate first and the group second. The outcome is read from two fields: whether the
 * rule applies, and a score that is positive for joining and negative against it. The context is
 * passed by pointer, so tests change passFlag or lookAheadItem between calls without setting it
 * again.
 */
#include "textedit/analysis/item_group_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "piece_fixture.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/pass_records.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// Lines of size 5 (their first piece's space width).
std::shared_ptr<CLineItem> Line(CPdfiumRect box, int32_t kind = kPlainLine, float fontSize = 0.0f,
                                const std::wstring& text = L"line") {
  auto line = MakeLine({MakePiece(box, text, 5.0f)}, kind);
  line->textStyle.fontSize = fontSize;
  return line;
}

// UpdateBounds has to follow the assignment of the children, because the group's box is derived
// from them and the rules compare against that box.
std::shared_ptr<CItemGroup> GroupOf(const AnalysisItemList& items) {
  auto group = std::make_shared<CItemGroup>(nullptr, false);
  group->children = items;
  group->UpdateBounds();
  return group;
}

// A wrapper of `count` lines 10 apart from the top down, from left to right.
std::shared_ptr<CWrapperItem> Paragraph(int count, float left, float right, float top) {
  auto lines = std::make_shared<CLineGroup>(nullptr, false);
  for (int i = 0; i < count; ++i) {
    // Each line is 8 high in a step of 10, so neighbours are separated by a gap of 2.
    lines->children.push_back(Line(Box(left, right, top - 10.0f * i - 8, top - 10.0f * i)));
  }
  return std::make_shared<CWrapperItem>(lines);
}

// The score falls in steps as the ratio of the two sizes grows: 1.1 still gains a point, 1.2 costs
// one and 4.1 costs six. Swapping 10 and 41 gives the same -6, so the order of the sizes does not
// matter there. A size of 0 is neutral, and so is 1.0 against 1.15, although 10 against 11.5 has
// the same ratio and scores -1.
TEST(SizeRatioRule, RatioSteps) {
  CSizeRatioRule rule{CPdfiumMatrix()};
  GroupingContext context;
  rule.SetContext(&context);
  const struct {
    float a;
    float b;
    int32_t score;
  } cases[] = {{10, 11, 1}, {10, 12, -1}, {10, 11.5f, -1}, {1.0f, 1.15f, 0}, {10, 17, -3},
               {10, 27, -4}, {10, 41, -6}, {41, 10, -6},    {0, 10, 0}};
  for (const auto& c : cases) {
    const RuleResult r = rule.Evaluate(Line(Box(0, 100, 80, 90), kPlainLine, c.a),
                                       GroupOf({Line(Box(0, 100, 100, 110), kPlainLine, c.b)}));
    EXPECT_TRUE(r.applies);
    EXPECT_EQ(r.score, c.score) << c.a << " against " << c.b;
  }
  // Without a style size the largest piece size counts.
  auto unstyled = MakeLine({MakePiece(Box(0, 50, 80, 90), L"a", 5.0f, 10.0f),
                            MakePiece(Box(50, 100, 80, 90), L"b", 5.0f, 20.0f)});
  // The larger piece gives 20 against 20. The first piece's 10 would give a ratio of 2, well past
  // the 1.2 that already costs a point.
  EXPECT_EQ(rule.Evaluate(unstyled, GroupOf({Line(Box(0, 100, 100, 110), kPlainLine, 20)})).score, 1);
}

TEST(GroupAlignmentRule, MatchingBoxesAndTightPass) {
  CGroupAlignmentRule rule{CPdfiumMatrix()};
  GroupingContext context;
  rule.SetContext(&context);
  const auto group = GroupOf({Line(Box(0, 100, 100, 110))});
  for (bool tight : {false, true}) {
    context.passFlag = tight;
    // Both edges are off by 2, within the tolerance of 5, so the tight pass changes nothing here.
    EXPECT_EQ(rule.Evaluate(Line(Box(2, 98, 80, 90)), group).score, 3) << tight;
  }
  // Inside the group, aligned on no edge (tolerance 5): 0, or -5 when tight.
  const auto inner = Line(Box(20, 60, 80, 90));
  context.passFlag = false;
  EXPECT_EQ(rule.Evaluate(inner, group).score, 0);
  context.passFlag = true;
  EXPECT_EQ(rule.Evaluate(inner, group).score, -5);
  context.passFlag = false;
  // Left edges 70 apart and right edges 100 apart: nothing aligns, and the line also reaches past
  // the group's right edge at 100.
  EXPECT_EQ(rule.Evaluate(Line(Box(70, 200, 80, 90)), group).score, -1);  // widens the group
  EXPECT_EQ(rule.Evaluate(Line(Box(0, 60, 80, 90)), group).score, 2);     // left edge only
}

// The penalty needs both a large width difference and more than six lines on one side; either
// condition alone scores 0.
TEST(GroupWidthRule, OnlyLongGroupsOrLongParagraphsArePenalised) {
  CGroupWidthRule rule{CPdfiumMatrix()};
  GroupingContext context;
  rule.SetContext(&context);
  AnalysisItemList six;
  for (int i = 0; i < 6; ++i) six.push_back(Line(Box(0, 100, 100.0f - 10 * i, 108.0f - 10 * i)));
  // This line is 370 wide against the group's 100, so only the number of lines in the group
  // decides the next two results.
  const auto wide = Line(Box(30, 400, 30, 38));
  EXPECT_EQ(rule.Evaluate(wide, GroupOf(six)).score, 0);
  AnalysisItemList seven = six;
  seven.push_back(Line(Box(0, 100, 40, 48)));
  EXPECT_EQ(rule.Evaluate(wide, GroupOf(seven)).score, -6);
  EXPECT_EQ(rule.Evaluate(Line(Box(0, 100, 30, 38)), GroupOf(seven)).score, 0);  // no wider
  // A paragraph of seven lines joining a short group, much wider than itself.
  EXPECT_EQ(rule.Evaluate(Paragraph(7, 300, 400, 90), GroupOf({Line(Box(0, 100, 100, 108))})).score, -6);
  // The boxes are those of the check above and only the count drops from seven lines to six, which
  // puts the limit between the two.
  EXPECT_EQ(rule.Evaluate(Paragraph(6, 300, 400, 90), GroupOf({Line(Box(0, 100, 100, 108))})).score, 0);
}

// The rule applies either when the candidate itself matches the group's edges, or when the item
// after the candidate ties the two together.
TEST(ColumnAlignmentRule, LookAheadWrapperAlignsWithGroupAndCandidate) {
  CColumnAlignmentRule rule{CPdfiumMatrix()};
  GroupingContext context;
  rule.SetContext(&context);
  // A short heading line and a first line that is not edge-aligned with it.
  const auto group = GroupOf({Line(Box(0, 60, 100, 108))});
  const auto candidate = Line(Box(0, 100, 88, 96));
  // The left edges coincide but the right ones are 40 apart; a shared left edge alone is not
  // enough.
  EXPECT_FALSE(rule.Evaluate(candidate, group).applies);
  context.lookAheadItem = Paragraph(3, 1, 99, 76);  // the paragraph below spans both
  EXPECT_TRUE(rule.Evaluate(candidate, group).applies);
  // The right edge at 70 is now 30 short of the candidate's 100, so this paragraph no longer lines
  // up with both.
  context.lookAheadItem = Paragraph(3, 1, 70, 76);
  EXPECT_FALSE(rule.Evaluate(candidate, group).applies);
  // The look-ahead paragraph that just failed is still set, so this result comes from the
  // candidate's own edges, each 2 away from the group's.
  EXPECT_TRUE(rule.Evaluate(Line(Box(2, 58, 88, 96)), group).applies);  // both edges within 5
}

TEST(LineKindRule, KindsOfTheJoiningLines) {
  CLineKindRule rule{CPdfiumMatrix()};
  GroupingContext context;
  rule.SetContext(&context);
  // A line from here has its top 4 under the bottom of the last line at 100, which counts as
  // normal line distance. The edge item in the far case starts 52 below instead.
  const auto below = [](int32_t kind, const std::wstring& text = L"line") {
    return Line(Box(0, 100, 88, 96), kind, 0, text);
  };
  const struct {
    const char* name;
    std::shared_ptr<CLineItem> candidate;
    std::shared_ptr<CLineItem> last;
    int32_t score;
  } cases[] = {
      {"list after list", below(kListLine), Line(Box(0, 100, 100, 108), kListLine), 5},
      {"plain after a numbered item", below(kPlainLine), Line(Box(0, 100, 100, 108), kNumberedItem), 3},
      {"plain after plain", below(kPlainLine), Line(Box(0, 100, 100, 108)), 0},
      {"short cells", below(kSeparatedCell, L"ab"), Line(Box(0, 100, 100, 108), kSeparatedCell, 0, L"cd"), -6},
      {"long cells", below(kSeparatedCell, L"abcd"), Line(Box(0, 100, 100, 108), kSeparatedCell, 0, L"cd"), 0},
      {"edge item far below", Line(Box(0, 100, 40, 48), kEdgeItem), Line(Box(0, 100, 100, 108)), -4},
      {"edge item at line distance", below(kEdgeItem), Line(Box(0, 100, 100, 108)), 0},
  };
  for (const auto& c : cases) {
    // The group holds a single line, which is therefore also its last one, the line whose kind is
    // weighed against the candidate's.
    const RuleResult r = rule.Evaluate(c.candidate, GroupOf({c.last}));
    EXPECT_TRUE(r.applies) << c.name;
    EXPECT_EQ(r.score, c.score) << c.name;
  }
}

}  // namespace
}  // namespace textedit::analysis
