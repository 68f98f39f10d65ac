#pragma once

// The grouping stage of the normal mode: a sequential pre-grouping, then
// passes that walk the items from the top down and attach to each open
// group the item below it or the item after it in content order. Between
// passes every group turns back into one item; the last pass's groups get
// their children from the top down and their list kinds.

#include <memory>

#include "textedit/analysis/grouping_stage_base.h"

namespace textedit::analysis {

class CSequentialGroupingStage;

class CParagraphGroupingStage : public CGroupingStageBase {
 public:
  CParagraphGroupingStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context);
  ~CParagraphGroupingStage() override;

  // The shared rules and the group-width rule, then the inner stage's.
  bool BuildRules() override;
  // False without rule set, block or items; empties `items`.
  bool Run(InputList* items, OutputList* groups) override;

  CSequentialGroupingStage* GetSequentialStage() const { return sequential_.get(); }

 private:
  bool RunGroupingPass(const AnalysisItemList& items, ItemGroupList* groups, bool tight);
  bool TryAttachNode(ItemNode* node, const std::shared_ptr<CItemGroup>& open);

  std::shared_ptr<CSequentialGroupingStage> sequential_;
};

}  // namespace textedit::analysis
