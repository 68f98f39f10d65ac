#pragma once

// The line-group stage of the fallback mode: every item of an item group
// becomes a line group of its own (a wrapper item hands on its own).

#include "textedit/analysis/line_building_stage.h"

namespace textedit::analysis {

class CItemPerLineStage : public CLineBuildingStage {
 public:
  using CLineBuildingStage::CLineBuildingStage;

  // Adds no rules; true.
  bool BuildRules() override;
  // False for no items, no block or no rule set.
  bool Run(InputList* items, OutputList* groups) override;
  // Every line starts a line group of its own.
  bool AcceptNext(LineCursor*, const AnalysisItemList&, size_t, const std::shared_ptr<CLineGroup>&) override {
    return false;
  }
};

}  // namespace textedit::analysis
