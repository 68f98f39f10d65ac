/*
 * Drives a block through its stages, each of which consumes what the one before produced: pieces
 * become line items, items are merged and given runs, then grouped, and each group's children
 * become line groups. Containers are emptied as their content moves on, so a pass cannot simply be
 * repeated on the same block. BuildStages has to succeed before RunStages does any work, and the
 * grouping and composition stages depend on the mode.
 */
#include "textedit/analysis/block_pipeline.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "textedit/analysis/block_analysis_stage.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_per_group_stage.h"
#include "textedit/analysis/item_per_line_stage.h"
#include "textedit/analysis/line_composition_stage.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/line_merge_stage.h"
#include "textedit/analysis/paragraph_grouping_stage.h"
#include "textedit/analysis/run_builder.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

int64_t FirstPieceOrder(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsLineItem(item);
  if (line == nullptr || line->pieces.empty() || !line->pieces.front()) {
    // The largest key sends items without a usable first piece to the end of the ascending sort.
    return std::numeric_limits<int64_t>::max();
  }
  return line->pieces.front()->GetOrderIndex();
}

}  // namespace

void SortLineItems(AnalysisItemList* items) {
  std::stable_sort(items->begin(), items->end(),
                   [](const auto& a, const auto& b) { return FirstPieceOrder(a) < FirstPieceOrder(b); });
}

CBlockPipeline::CBlockPipeline() = default;
CBlockPipeline::~CBlockPipeline() = default;

bool CBlockPipeline::BuildStages(const std::shared_ptr<AnalysisBlock>& block) {
  block_ = block;
  // Readiness is withdrawn first and given back only after every stage is built, so a failure
  // halfway leaves a pipeline that refuses to run.
  ready_ = false;
  if (!block_ || !block_->context) return false;
  const CPdfiumMatrix transform = GetBlockTransform(block_.get());
  const auto& context = block_->context;
  stageA_ = std::make_shared<CBlockAnalysisStage>(transform, context);
  if (!stageA_->BuildRules()) return false;
  stageB_ = std::make_shared<CLineMergeStage>(transform, context);
  if (!stageB_->BuildRules()) return false;
  if (!RebuildModeStages()) return false;
  ready_ = true;
  return true;
}

bool CBlockPipeline::RebuildModeStages() {
  // The stages need the block's transform and context. Having no block is no error, because
  // BuildStages calls this again once one is attached.
  if (!block_) return true;
  const CPdfiumMatrix transform = GetBlockTransform(block_.get());
  const auto& context = block_->context;
  if (mode_ == kNormalMode) {
    stageC_ = std::make_shared<CParagraphGroupingStage>(transform, context);
  } else {
    stageC_ = std::make_shared<CItemPerGroupStage>(transform, context);
  }
  stageC_->SetBlock(block_);
  if (!stageC_->BuildRules()) return false;
  if (mode_ == kNormalMode) {
    stageD_ = std::make_shared<CLineCompositionStage>(transform, context);
  } else {
    stageD_ = std::make_shared<CItemPerLineStage>(transform, context);
  }
  return stageD_->BuildRules();
}

bool CBlockPipeline::RunStages() {
  if (!ready_ || !block_) return false;
  if (block_->pieces.empty()) return true;
  if (!MakeLineItems()) return false;
  if (!GroupLineItems()) return false;
  return ComposeLineGroups();
}

bool CBlockPipeline::MakeLineItems() {
  if (!stageA_->Run(&block_->pieces, &block_->lineItems)) return false;
  // The sort reads each item's first piece, so it has to run before BuildItemRuns clears the
  // pieces.
  SortLineItems(&block_->lineItems);
  block_->pieces.clear();
  const uint64_t limit = block_->context->groupLimit;
  // With a limit of 10000, a block of 10000 items is still merged and grouped normally; at 10001
  // the merge pass is skipped and the mode changes. The mode stages are rebuilt at once because
  // GroupLineItems uses them later in this same run.
  if (block_->lineItems.size() > limit) {
    mode_ = kFallbackMode;
    RebuildModeStages();
  } else if (!ReworkLineItems()) {
    return false;
  }
  return BuildItemRuns();
}

bool CBlockPipeline::ReworkLineItems() {
  AnalysisItemList items = std::move(block_->lineItems);
  // A moved-from vector is valid but its content is unspecified, so it is cleared before the merge
  // stage appends to it.
  block_->lineItems.clear();
  const bool ok = stageB_->Run(&items, &block_->lineItems);
  if (ok) stageB_->BuildRules();
  return ok;
}

bool CBlockPipeline::BuildItemRuns() {
  if (!runBuilder_) return false;
  runBuilder_->Attach(block_);
  for (const auto& item : block_->lineItems) {
    CLineItem* line = AsLineItem(item);
    if (line == nullptr) continue;
    const bool built = runBuilder_->BuildRuns(line->pieces, &line->runs);
    // From here on the runs stand in for the pieces. The pieces are dropped even when building
    // failed, so such a block cannot be resumed from them.
    line->pieces.clear();
    if (!built) return false;
  }
  return true;
}

bool CBlockPipeline::GroupLineItems() {
  AnalysisItemList items = std::move(block_->lineItems);
  block_->lineItems.clear();
  return stageC_->Run(&items, &block_->groups);
}

bool CBlockPipeline::ComposeLineGroups() {
  // A block that had pieces must yield at least one group, so none is a failure here, while
  // RunStages accepts a block that was empty from the start.
  if (block_->groups.empty()) return false;
  for (const auto& group : block_->groups) {
    if (!group) continue;
    // A group that already has line groups and no children left is finished and is not composed
    // again.
    if (!group->lineGroups.empty() && group->children.empty()) continue;
    stageD_->SetBlock(group);
    if (!stageD_->Run(&group->children, &group->lineGroups)) return false;
    // The children now live on in the line groups. Clearing them also makes the check above skip
    // this group on a later pass.
    group->children.clear();
  }
  return true;
}

}  // namespace textedit::analysis
