/*
 * Checks when a drawn separator or a table caption keeps a candidate line out of the group above
 * it. The two free functions are tested first, on plain boxes: one decides whether a rule or frame
 * passes between group and candidate, the other whether a line reading "Table" sits over a table
 * cell. The rule class then combines them, with its separators supplied by pointer and its table
 * cells picked out at construction.
 */
#include "textedit/analysis/group_separator_rule.h"

#include <gtest/gtest.h>

#include <vector>

#include "piece_fixture.h"
#include "textedit/analysis/item_group.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// The order is left, right, bottom, top, the same as Box, so entries of both kinds can be compared
// number by number.
SeparatorBox Sep(float l, float r, float b, float t, int32_t kind = 0) { return SeparatorBox{l, r, b, t, kind}; }

// A group line 100..110 above a candidate line 80..90, both 0..100 wide.
const CPdfiumRect kGroup = Box(0, 100, 100, 110);
const CPdfiumRect kCandidate = Box(0, 100, 80, 90);
// The union of the two lines. The gap between them is 90..100, which is where a separator has to
// pass to part them.
const CPdfiumRect kBoth = Box(0, 100, 80, 110);

TEST(CrossedBySeparator, RulesFramesAndUnderlines) {
  // Position alone does not decide. A rule at 97..98 that sticks out past the text on both sides
  // divides, while one at 98..99 no wider than the group does not. A frame with its lower edge at
  // 95 runs between the lines and divides; one spanning 75..115 holds both and does not.
  const struct {
    const char* name;
    SeparatorBox box;
    bool crossed;
  } cases[] = {
      {"wide rule in the gap, 2 below the group", Sep(-20, 130, 97, 98), true},
      {"rule 1 below the group, no wider", Sep(0, 100, 98, 99), false},
      {"thick box in the gap", Sep(10, 90, 92, 97), true},
      {"frame around the group only", Sep(-5, 105, 95, 115), true},
      {"frame around both", Sep(-5, 105, 75, 115), false},
      {"short underline of the candidate", Sep(10, 40, 79.5f, 80.5f), false},
      {"far to the right", Sep(300, 400, 90, 100), false},
      {"column rule beside both", Sep(101, 102, 70, 120), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCrossedBySeparator({c.box}, kBoth, kGroup, kCandidate, 4.0f), c.crossed) << c.name;
  }
  EXPECT_FALSE(IsCrossedBySeparator({}, kBoth, kGroup, kCandidate, 4.0f));
}

TEST(TableCaption, WordTableAboveACellBelow) {
  const auto caption = [](const std::wstring& text) { return MakeLine({MakePiece(Box(0, 100, 100, 110), text, 5)}); };
  // The line is 10 high with its bottom at 100, so a cell top at 95 is 5 below, while 79 is 21
  // below and past the limit of two heights. Sideways, the cell at 60..160 shares 40 of the line's
  // 100 units and fails; the one at 0..50 shares 50 and passes.
  const struct {
    const char* name;
    std::wstring text;
    CPdfiumRect cell;
    bool isCaption;
  } cases[] = {
      {"caption over a cell 5 below", L"Table 1: Results", Box(0, 110, 60, 95), true},
      {"capitals", L"TABLE 2", Box(0, 110, 60, 95), true},
      {"cell overlapping the line", L"Table 1: Results", Box(0, 110, 60, 105), false},
      {"cell more than two heights below", L"Table 1: Results", Box(0, 110, 40, 79), false},
      {"cell under 40 % of the line", L"Table 1: Results", Box(60, 160, 60, 95), false},
      {"narrow cell wholly under the line", L"Table 1: Results", Box(0, 50, 60, 95), true},
      {"no table word", L"Figure 1", Box(0, 110, 60, 95), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTableCaption({c.cell}, caption(c.text)), c.isCaption) << c.name;
  }
  EXPECT_FALSE(IsTableCaption({}, caption(L"Table")));
  EXPECT_FALSE(IsTableCaption({Box(0, 110, 60, 95)}, nullptr));
}

TEST(GroupSeparatorRule, SeparatorsAndCaptionsKeepTheCandidateOut) {
  auto groupOf = [](const std::shared_ptr<CLineItem>& line) {
    auto group = std::make_shared<CItemGroup>(nullptr, false);
    // Pushing into children does not touch the bounds, so UpdateBounds must follow before a rule
    // measures the group.
    group->children.push_back(line);
    group->UpdateBounds();
    return group;
  };
  const auto group = groupOf(MakeLine({MakePiece(kGroup, L"Text above", 5)}));
  const auto candidate = MakeLine({MakePiece(kCandidate, L"Text below", 5)});
  std::vector<SeparatorBox> boxes;
  // The rule keeps the pointer, as the box added below takes effect without a new rule; the vector
  // must therefore outlive it.
  CGroupSeparatorRule plain(CPdfiumMatrix(), &boxes);
  EXPECT_TRUE(plain.Evaluate(candidate, group).applies);
  boxes.push_back(Sep(-20, 130, 97, 98));  // read afresh at each evaluation
  EXPECT_FALSE(plain.Evaluate(candidate, group).applies);
  EXPECT_FALSE(plain.Evaluate(nullptr, group).applies);

  // The table cells are taken when the rule is made.
  std::vector<SeparatorBox> cells = {Sep(0, 100, 40, 75, kTableSeparatorKind)};
  // The cell's top at 75 is 5 below the candidate's bottom at 80. It lies under both lines and
  // parts nothing, so only the caption text makes the difference between the next two results.
  CGroupSeparatorRule withCells(CPdfiumMatrix(), &cells);
  EXPECT_FALSE(withCells.Evaluate(MakeLine({MakePiece(kCandidate, L"Table 3", 5)}), group).applies);
  EXPECT_TRUE(withCells.Evaluate(candidate, group).applies);
  CGroupSeparatorRule none(CPdfiumMatrix(), nullptr);
  EXPECT_TRUE(none.Evaluate(candidate, group).applies);
}

}  // namespace
}  // namespace textedit::analysis
