#pragma once

// The grouping stage of the fallback mode: every item becomes an item
// group of its own, in input order; no kinds are detected.

#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CItemGroup;

class CItemPerGroupStage : public CBlockStage<CGroupingRule, CAnalysisItem, CItemGroup, AnalysisBlock> {
 public:
  using CBlockStage::CBlockStage;

  bool BuildRules() override { return true; }
  // True, also for no items.
  bool Run(InputList* items, OutputList* groups) override;
};

}  // namespace textedit::analysis
