/*
 * Drives the block pipeline through its order of calls: a run builder is set, BuildStages binds a
 * block, and RunStages turns the block's pieces into line items and these into groups. The block
 * carries the state between the stages, so the tests tell how far a run came from which of its
 * lists are empty. They also cover failed builds, a run builder that fails midway and the switch
 * to the fallback stages.
 */
#include "textedit/analysis/block_pipeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "corpus_lines.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/paragraph_grouping_stage.h"
#include "textedit/analysis/run_builder.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakeRun;
using testing::MakePiece;

// One run element per piece; fails on the call numbered `failAt` (from 1).
class FakeRunBuilder : public RunBuilder {
 public:
  bool Attach(const std::shared_ptr<AnalysisBlock>&) override { return true; }
  bool BuildRuns(const std::vector<std::shared_ptr<CTextPiece>>& pieces,
                 std::vector<std::shared_ptr<CRunElement>>* runs) override {
    // The call is counted before the test, so `failAt` = 3 fails the third call and leaves its
    // `runs` untouched.
    if (++calls == failAt) return false;
    for (const auto& p : pieces) {
      runs->push_back(std::make_shared<FakeRun>(p->GetText(), p->GetTextStyle()->fontSize, 0, *p->GetRect(),
                                                p->GetSpaceWidth()));
    }
    return true;
  }
  int calls = 0;
  // By default no call fails, since `calls` counts up from 0 and does not meet -1.
  int failAt = -1;
};

// The context is required: BuildStages refuses a block without one.
std::shared_ptr<AnalysisBlock> BlockOf(std::vector<std::shared_ptr<CTextPiece>> pieces) {
  auto block = std::make_shared<AnalysisBlock>();
  block->context = std::make_shared<BlockContext>();
  block->pieces = std::move(pieces);
  return block;
}

// `count` lines of one word each, 12 apart from the top down.
std::vector<std::shared_ptr<CTextPiece>> StackedLines(int count) {
  std::vector<std::shared_ptr<CTextPiece>> pieces;
  for (int i = 0; i < count; ++i) {
    // With 10001 lines the last top is 1000000 - 120000 = 880000. Floats hold whole numbers of
    // this size exactly, so the spacing of 12 and the height of 10 stay the same down the page.
    const float top = 1000000.0f - 12.0f * static_cast<float>(i);
    pieces.push_back(MakePiece(Box(0, 30, top - 10, top), L"word", 5.0f, 10.0f, i));
  }
  return pieces;
}

TEST(BlockPipeline, BlockWithoutPiecesAndDetachedPipeline) {
  CBlockPipeline pipeline;
  pipeline.SetRunBuilder(std::make_shared<FakeRunBuilder>());
  EXPECT_FALSE(pipeline.BuildStages(std::make_shared<AnalysisBlock>()));  // no context
  EXPECT_FALSE(pipeline.RunStages());
  auto block = BlockOf({});
  ASSERT_TRUE(pipeline.BuildStages(block));
  EXPECT_TRUE(pipeline.RunStages());
  EXPECT_TRUE(block->groups.empty());
  // A failed build also drops the block bound before, so the RunStages that succeeded above now
  // fails.
  EXPECT_FALSE(pipeline.BuildStages(nullptr));
  EXPECT_FALSE(pipeline.RunStages());
}

TEST(BlockPipeline, ParagraphsOfSimpleLines) {
  CBlockPipeline pipeline;
  pipeline.SetRunBuilder(std::make_shared<FakeRunBuilder>());
  auto block = BlockOf(StackedLines(3));
  ASSERT_TRUE(pipeline.BuildStages(block));
  ASSERT_TRUE(pipeline.RunStages());
  EXPECT_TRUE(block->pieces.empty());
  EXPECT_TRUE(block->lineItems.empty());
  ASSERT_FALSE(block->groups.empty());
  size_t lines = 0;
  for (const auto& g : block->groups) {
    // The lines end up in the line groups alone; the group's own children are empty by then.
    EXPECT_TRUE(g->children.empty());
    for (const auto& lg : g->lineGroups) lines += lg->children.size();
  }
  EXPECT_EQ(lines, 3u);
  // Without a run builder the analysis fails.
  CBlockPipeline bare;
  // Building the stages succeeds without a run builder; only running them needs it.
  ASSERT_TRUE(bare.BuildStages(BlockOf(StackedLines(2))));
  EXPECT_FALSE(bare.RunStages());
}

TEST(BlockPipeline, FailingRunBuilderStopsAtTheThirdItem) {
  CBlockPipeline pipeline;
  auto builder = std::make_shared<FakeRunBuilder>();
  builder->failAt = 3;
  pipeline.SetRunBuilder(builder);
  auto block = BlockOf(StackedLines(5));
  ASSERT_TRUE(pipeline.BuildStages(block));
  EXPECT_FALSE(pipeline.RunStages());
  ASSERT_EQ(block->lineItems.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const CLineItem* line = AsLineItem(block->lineItems[i]);
    // Items 0 and 1 have runs in place of their pieces, item 2 has given up its pieces without
    // getting runs, and items 3 and 4 still hold their pieces.
    EXPECT_EQ(line->runs.empty(), i >= 2) << i;
    EXPECT_EQ(line->pieces.empty(), i <= 2) << i;
  }
}

// 10000 line items keep the normal mode, 10001 switch the pipeline to the
// fallback stages for good: one group and one line group per line.
TEST(BlockPipeline, HostileLineCountSwitchesToFallback) {
  for (int count : {10000, 10001}) {
    CBlockPipeline pipeline;
    pipeline.SetRunBuilder(std::make_shared<FakeRunBuilder>());
    auto block = BlockOf(StackedLines(count));
    ASSERT_TRUE(pipeline.BuildStages(block));
    ASSERT_TRUE(pipeline.RunStages()) << count;
    const bool fallback = count > 10000;
    EXPECT_EQ(pipeline.GetMode(), fallback ? kFallbackMode : kNormalMode) << count;
    // Checks the type of the grouping stage as well, since the mode value alone does not show that
    // the stages were exchanged.
    EXPECT_EQ(dynamic_cast<CParagraphGroupingStage*>(pipeline.GetGroupingStage()) == nullptr, fallback) << count;
    if (fallback) {
      ASSERT_EQ(block->groups.size(), static_cast<size_t>(count));
      EXPECT_EQ(block->groups.back()->lineGroups.size(), 1u);
      // A later small block stays in the fallback mode.
      auto small = BlockOf(StackedLines(3));
      ASSERT_TRUE(pipeline.BuildStages(small));
      ASSERT_TRUE(pipeline.RunStages());
      // One group per line again, as in the large block.
      EXPECT_EQ(small->groups.size(), 3u);
    }
  }
}

}  // namespace
}  // namespace textedit::analysis
