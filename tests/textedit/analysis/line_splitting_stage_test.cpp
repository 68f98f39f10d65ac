/*
 * Checks how the items of a block are cut into line groups, first by two real stages and then by
 * BuildLineGroups driven with a scripted stage. The stage tests call BuildRules and SetBlock
 * before a Run that is to succeed. A wrapper item brings the group it already holds, while a plain
 * line joins the open group or starts a new one. The expected `children` lists hold the same item
 * pointers that were passed in, so the tests check identity and order, not equal text.
 */
#include "textedit/analysis/line_splitting_stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "piece_fixture.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_per_line_stage.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// A body line 10 high whose top is `top`, 0..200 wide.
std::shared_ptr<CLineItem> Line(float top, int32_t kind = kPlainLine, float left = 0.0f) {
  // The right edge stays at 200, so a larger `left` makes the line narrower instead of moving it.
  return MakeLine({MakePiece(Box(left, 200, top - 10, top), L"body text", 5.0f)}, kind);
}

// The tests compare the output with GetLineGroup(), so a wrapper must come out as the very group
// it was built on, not as a copy or a new group around it.
std::shared_ptr<CWrapperItem> Wrapped(float top) {
  auto group = std::make_shared<CLineGroup>(nullptr, false);
  group->children.push_back(Line(top));
  return std::make_shared<CWrapperItem>(group);
}

std::shared_ptr<CItemGroup> Block() { return std::make_shared<CItemGroup>(std::make_shared<BlockContext>(), true); }

TEST(ItemPerLineStage, EveryItemAGroupAWrapperItsOwn) {
  auto context = std::make_shared<BlockContext>();
  CItemPerLineStage stage(CPdfiumMatrix(), context);
  ASSERT_TRUE(stage.BuildRules());
  // No rules are expected here, because this stage gives each item its own group without a vote.
  EXPECT_EQ(stage.GetRuleSet()->Count(), 0u);
  auto wrapper = Wrapped(80);
  AnalysisItemList items{Line(120), wrapper, Line(60)};
  LineGroupList groups;
  EXPECT_FALSE(stage.Run(&items, &groups));  // no block yet
  stage.SetBlock(Block());
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]->children, AnalysisItemList{items[0]});
  EXPECT_EQ(groups[1], wrapper->GetLineGroup());
  EXPECT_EQ(groups[2]->children, AnalysisItemList{items[2]});
  EXPECT_TRUE(groups[0]->rotated);
  // The owner is the context given to the stage, not the separate one that Block() creates.
  EXPECT_EQ(groups[0]->owner, context);
  AnalysisItemList none;
  // An empty item list makes Run fail; it does not count as success with no groups.
  EXPECT_FALSE(stage.Run(&none, &groups));
}

TEST(LineSplittingStage, RulesAreAddedOnce) {
  CLineSplittingStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  ASSERT_TRUE(stage.BuildRules());
  // The second call also succeeds but adds nothing, so the count stays at 4 instead of reaching 8.
  ASSERT_TRUE(stage.BuildRules());
  EXPECT_EQ(stage.GetRuleSet()->Count(), 4u);
}

TEST(LineSplittingStage, VoteCutsRunsBetweenWrappers) {
  CLineSplittingStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  stage.SetBlock(Block());
  ASSERT_TRUE(stage.BuildRules());
  auto wrapper = Wrapped(90);
  // Plain, plain, wrapper, plain; then a bullet line after a plain one.
  AnalysisItemList items{Line(120), Line(106), wrapper, Line(76), Line(62), Line(48, kListLine)};
  LineGroupList groups;
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0]->children, (AnalysisItemList{items[0], items[1]}));
  EXPECT_EQ(groups[1], wrapper->GetLineGroup());
  // Item 3 starts afresh because the wrapper closed the first group, and item 4 joins it at a
  // pitch of 14.
  EXPECT_EQ(groups[2]->children, (AnalysisItemList{items[3], items[4]}));
  // The step from 62 to 48 is again 14 and the box is as wide and high as the others, so the
  // kListLine kind is what cuts this item off.
  EXPECT_EQ(groups[3]->children, AnalysisItemList{items[5]});
}

TEST(LineSplittingStage, ListOpeningWithAWrapper) {
  CLineSplittingStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  stage.SetBlock(Block());
  ASSERT_TRUE(stage.BuildRules());
  // The wrapper arrives while no group is open. It still becomes a group of its own, and the lines
  // after it start another instead of joining it.
  auto wrapper = Wrapped(120);
  AnalysisItemList items{wrapper, Line(106), Line(92)};
  LineGroupList groups;
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], wrapper->GetLineGroup());
  EXPECT_EQ(groups[1]->children, (AnalysisItemList{items[1], items[2]}));
}

// A stage whose answers are scripted and which records what it was asked.
class ScriptedStage : public CLineBuildingStage {
 public:
  ScriptedStage() : CLineBuildingStage(CPdfiumMatrix(), std::make_shared<BlockContext>()) {}
  bool BuildRules() override { return true; }
  bool Run(InputList*, OutputList*) override { return false; }
  bool AcceptNext(LineCursor* cursor, const AnalysisItemList&, size_t index,
                  const std::shared_ptr<CLineGroup>&) override {
    // The cursor's values are copied at each call, so entry n of these vectors belongs to the nth
    // question, not to item n.
    asked.push_back(index);
    frames.push_back(cursor->frame);
    pitches.push_back(cursor->linePitch);
    // Setting paragraphEnd does not refuse the item: with `endAt` at 1 the answer is still yes, so
    // item 1 joins the group before it closes.
    if (index == endAt) cursor->paragraphEnd = true;
    return index != refuse;
  }

  // 99 lies past every index used here, so by default no paragraph ends and no item is refused.
  size_t endAt = 99;
  size_t refuse = 99;
  std::vector<size_t> asked;
  std::vector<CPdfiumRect> frames;
  std::vector<float> pitches;
};

TEST(BuildLineGroups, ParagraphEndClosesTheGroupWithoutAVote) {
  ScriptedStage stage;
  stage.SetBlock(Block());
  stage.endAt = 1;
  AnalysisItemList items{Line(120), Line(106), Line(92), Line(78)};
  LineGroupList groups;
  ASSERT_TRUE(BuildLineGroups(&stage, items, &groups));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->children, (AnalysisItemList{items[0], items[1]}));
  EXPECT_EQ(groups[1]->children, (AnalysisItemList{items[2], items[3]}));
  EXPECT_EQ(stage.asked, (std::vector<size_t>{1, 3}));  // item 2 opened a group unasked
}

TEST(BuildLineGroups, FrameAndPitchFollowTheOpenGroup) {
  ScriptedStage stage;
  stage.SetBlock(Block());
  stage.refuse = 2;
  AnalysisItemList items{Line(120, kPlainLine, 30), Line(106), Line(92, kPlainLine, 20), Line(78, kPlainLine, 40)};
  LineGroupList groups;
  ASSERT_TRUE(BuildLineGroups(&stage, items, &groups));
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(stage.frames.size(), 3u);
  EXPECT_FLOAT_EQ(stage.frames[0].left, 0);    // all four items
  EXPECT_FLOAT_EQ(stage.frames[0].top, 120);
  // The questions concern items 1, 2 and 3, so frames[2] belongs to item 3. The left edge is the
  // smaller of 20 and 40; the 0 of item 1 no longer counts.
  EXPECT_FLOAT_EQ(stage.frames[2].left, 20);   // from item 2 on, after the refusal
  EXPECT_FLOAT_EQ(stage.frames[2].top, 92);
  // Recorded when item 2 was asked about: 120 - 106 = 14.
  EXPECT_FLOAT_EQ(stage.pitches[1], 14);       // set by accepting item 1
}

}  // namespace
}  // namespace textedit::analysis
