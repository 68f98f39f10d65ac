/*
 * Checks how line items are gathered into paragraph groups, from the small helpers up to the full
 * chain of three stages on real pages. Words become fragments in the block analysis stage,
 * fragments become line items in the line merge stage, and items become groups in the paragraph
 * stage, all sharing one BlockContext. Each stage needs BuildRules before Run, and the paragraph
 * stage also needs a block. Ownership of items moves along the chain: the paragraph stage empties
 * its input list, while the one-group-per-item stage leaves it alone.
 */
#include "textedit/analysis/paragraph_grouping_stage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "corpus_lines.h"
#include "textedit/analysis/block_analysis_stage.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_per_group_stage.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_merge_stage.h"
#include "textedit/analysis/sequential_grouping_stage.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// The line is 10 high, so tops 14 apart, as used throughout, leave a gap of 4 between lines.
std::shared_ptr<CLineItem> Line(float top, float left = 0, float right = 200) {
  return MakeLine({MakePiece(Box(left, right, top - 10, top), L"body text", 5.0f)});
}

std::shared_ptr<CWrapperItem> Wrap(const AnalysisItemList& lines) {
  auto group = std::make_shared<CLineGroup>(nullptr, false);
  group->children = lines;
  return std::make_shared<CWrapperItem>(group);
}

TEST(GroupingHelpers, WrappersDissolveAndGroupsTurnBackIntoItems) {
  auto a = Line(100), b = Line(86), c = Line(72);
  CItemGroup group(nullptr, false);
  AddItemToGroup(&group, a);
  // Adding a wrapper adds the lines inside it, not the wrapper, so a group stays flat. The bounds
  // grow with them: c has its top at 72 and its bottom at 62.
  AddItemToGroup(&group, Wrap({b, c}));
  EXPECT_EQ(group.children, (AnalysisItemList{a, b, c}));
  EXPECT_FLOAT_EQ(group.GetBounds().bottom, 62);

  auto single = std::make_shared<CItemGroup>(nullptr, false);
  single->children = {a};
  auto several = std::make_shared<CItemGroup>(nullptr, false);
  several->children = {b, c};
  auto empty = std::make_shared<CItemGroup>(nullptr, false);
  AnalysisItemList items;
  // The size of a group decides its fate: one child comes back as that very item, none leaves no
  // trace, and two or more are bundled in a wrapper.
  UngroupToItems({single, empty, several}, &items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], a);
  ASSERT_EQ(items[1]->GetItemType(), kWrapperItemType);
  EXPECT_EQ(items[1]->GetLineGroup()->children, (AnalysisItemList{b, c}));
  // The children of the larger group were moved into the wrapper, so that group is spent
  // afterwards, while the single one keeps its child.
  EXPECT_TRUE(several->children.empty());
  EXPECT_EQ(single->children.size(), 1u);
}

TEST(ItemPerGroupStage, OneGroupPerItemInInputOrder) {
  CItemPerGroupStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  // The tops are deliberately out of order, to show that this stage does not sort. The items are
  // still indexed after the run, so the input must survive it.
  AnalysisItemList items{Line(50), Line(100), Line(75)};
  ItemGroupList groups;
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(groups[i]->children, AnalysisItemList{items[i]});
  AnalysisItemList none;
  EXPECT_TRUE(stage.Run(&none, &groups));
}

TEST(ParagraphGroupingStage, RulesAndASingleLine) {
  auto context = std::make_shared<BlockContext>();
  CParagraphGroupingStage stage(CPdfiumMatrix(), context);
  ASSERT_TRUE(stage.BuildRules());
  // The second call must not add the rules again: the count stays 8 rather than becoming 16.
  ASSERT_TRUE(stage.BuildRules());
  EXPECT_EQ(stage.GetRuleSet()->Count(), 8u);
  EXPECT_EQ(stage.GetSequentialStage()->GetRuleSet()->Count(), 8u);
  AnalysisItemList items{Line(100)};
  ItemGroupList groups;
  // The refused run leaves items untouched; the run below depends on that line still being there.
  EXPECT_FALSE(stage.Run(&items, &groups));  // no block
  stage.SetBlock(std::make_shared<AnalysisBlock>());
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->children.size(), 1u);
  EXPECT_TRUE(items.empty());
}

TEST(ParagraphGroupingStage, TwoColumnsBecomeTwoGroups) {
  auto context = std::make_shared<BlockContext>();
  CParagraphGroupingStage stage(CPdfiumMatrix(), context);
  ASSERT_TRUE(stage.BuildRules());
  stage.SetBlock(std::make_shared<AnalysisBlock>());
  AnalysisItemList items;
  // Left and right lines alternate in the input at tops 200, 186, 172 and 158, with 60 units
  // between the columns. The nearest item in the list is thus in the wrong column, and grouping
  // has to go by geometry.
  for (int i = 0; i < 4; ++i) {
    items.push_back(Line(200.0f - 14 * i, 0, 200));
    items.push_back(Line(200.0f - 14 * i, 260, 460));
  }
  ItemGroupList groups;
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 2u);
  for (const auto& g : groups) {
    ASSERT_EQ(g->children.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(g->children[i]->GetRect().left, g->children[0]->GetRect().left);
      EXPECT_LT(g->children[i]->GetRect().top, g->children[i - 1]->GetRect().top);  // top down
    }
  }
}

// The texts of each group's children, a group a line of the result.
std::vector<std::wstring> GroupTexts(const ItemGroupList& groups) {
  std::vector<std::wstring> out;
  for (const auto& g : groups) {
    std::wstring text;
    for (const auto& child : g->children) text += GetItemText(child) + L" | ";
    out.push_back(text);
  }
  return out;
}

// Runs the whole chain on fresh stages and a fresh context, so two calls with the same lines share
// no state but the word pieces.
ItemGroupList GroupPage(const std::vector<testing::CorpusLine>& lines, size_t* itemCount) {
  std::vector<std::shared_ptr<CTextPiece>> pieces;
  for (const auto& line : lines) pieces.insert(pieces.end(), line.words.begin(), line.words.end());
  auto context = std::make_shared<BlockContext>();
  CBlockAnalysisStage first(CPdfiumMatrix(), context);
  first.BuildRules();
  AnalysisItemList fragments;
  first.Run(&pieces, &fragments);
  CLineMergeStage second(CPdfiumMatrix(), context);
  second.BuildRules();
  AnalysisItemList items;
  // The count has to be read straight after this run, because the third stage empties the list.
  second.Run(&fragments, &items);
  *itemCount = items.size();
  CParagraphGroupingStage third(CPdfiumMatrix(), context);
  third.BuildRules();
  third.SetBlock(std::make_shared<AnalysisBlock>());
  ItemGroupList groups;
  third.Run(&items, &groups);
  return groups;
}

// The three stages over the words of real pages: every line item ends in
// exactly one group, as a line item, and a second run groups alike.
TEST(ParagraphGroupingStage, RealPagesLoseNoLineAndRepeat) {
  for (const char* file : {"rl-text-lists.pdf", "lo-report.pdf", "tex-article.pdf"}) {
    // Page 0 here is page 1 for pdftotext, which counts from one. The loaded page must stay alive
    // through the loop body, since the pieces keep a raw pointer to its font.
    auto loaded = model_test::LoadCorpusPage(file, 0);
    const auto lines = testing::ReadCorpusLines(file, 1, testing::FirstTextFont(*loaded));
    // No output from pdftotext, for instance when the tool is absent, gives no lines and stops the
    // test here instead of letting it pass on nothing.
    ASSERT_FALSE(lines.empty()) << file;
    size_t itemCount = 0;
    const auto groups = GroupPage(lines, &itemCount);
    std::map<const CAnalysisItem*, int> seen;
    for (const auto& g : groups) {
      for (const auto& child : g->children) {
        // Wrappers used while grouping must be dissolved by the end; one left over would hide
        // several lines behind one entry and upset the count.
        ASSERT_NE(AsLineItem(child), nullptr) << file;
        ++seen[child.get()];
      }
    }
    // Together with the count of 1 per item, this shows that the groups split the items without
    // loss or repetition.
    EXPECT_EQ(seen.size(), itemCount) << file;
    for (const auto& [item, count] : seen) EXPECT_EQ(count, 1) << file;
    EXPECT_LT(groups.size(), itemCount) << file;  // lines do gather
    size_t again = 0;
    EXPECT_EQ(GroupTexts(GroupPage(lines, &again)), GroupTexts(groups)) << file;
    // Setting this variable, to whatever value, prints the groups for inspection and changes no
    // result.
    if (std::getenv("VANTREL_SHOW_GROUPS")) {
      for (const auto& t : GroupTexts(groups)) std::printf("%s: %ls\n", file, t.c_str());
    }
  }
}

}  // namespace
}  // namespace textedit::analysis
