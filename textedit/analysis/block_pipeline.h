#pragma once

// The analysis of one attached block: four stages run in a fixed order,
// from the block's pieces to line items, to item groups (text blocks) and
// to each group's line groups (paragraphs). A block with more line items
// than the context's group limit switches the pipeline to the fallback
// stages, which make one group and one line group per item; the switch
// holds for every later block.

#include <cstdint>
#include <memory>

#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CBlockAnalysisStage;
class CLineBuildingStage;
class CLineMergeStage;
class RunBuilder;

using GroupingStage = CBlockStage<CGroupingRule, CAnalysisItem, CItemGroup, AnalysisBlock>;

// Modes.
inline constexpr uint8_t kNormalMode = 0;
inline constexpr uint8_t kFallbackMode = 1;

class CBlockPipeline {
 public:
  CBlockPipeline();
  ~CBlockPipeline();

  // Attaches the block (null detaches) and builds its stages; false for no
  // block, no context or a stage whose rules cannot be built.
  bool BuildStages(const std::shared_ptr<AnalysisBlock>& block);
  // Makes the grouping and composition stages of the current mode; true
  // without a block.
  bool RebuildModeStages();
  // Runs the passes; false when not ready or at the first failing pass.
  // A block without pieces succeeds with no groups.
  bool RunStages();

  void SetRunBuilder(const std::shared_ptr<RunBuilder>& builder) { runBuilder_ = builder; }
  // Stores the mode; the caller rebuilds the mode stages.
  void SetMode(uint8_t mode) { mode_ = mode; }
  uint8_t GetMode() const { return mode_; }
  bool IsReady() const { return ready_; }
  const std::shared_ptr<AnalysisBlock>& GetBlock() const { return block_; }
  GroupingStage* GetGroupingStage() const { return stageC_.get(); }
  CLineBuildingStage* GetCompositionStage() const { return stageD_.get(); }

 private:
  bool MakeLineItems();
  bool ReworkLineItems();
  bool BuildItemRuns();
  bool GroupLineItems();
  bool ComposeLineGroups();

  std::shared_ptr<AnalysisBlock> block_;
  uint8_t mode_ = kNormalMode;
  std::shared_ptr<RunBuilder> runBuilder_;
  std::shared_ptr<CBlockAnalysisStage> stageA_;
  std::shared_ptr<CLineMergeStage> stageB_;
  std::shared_ptr<GroupingStage> stageC_;
  std::shared_ptr<CLineBuildingStage> stageD_;
  bool ready_ = false;
};

// Ascending order index of each item's first piece; items without pieces
// go last. Equal keys keep their order.
void SortLineItems(AnalysisItemList* items);

}  // namespace textedit::analysis
