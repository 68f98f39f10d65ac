#pragma once

// The line-group stage of the normal mode: the runs of lines between
// wrapper items are cut into line groups by a vote of the line rules
// (pitch, list lines, style, width) taken line by line; each wrapper item
// hands on its own line group.

#include "textedit/analysis/line_building_stage.h"

namespace textedit::analysis {

class CLineSplittingStage : public CLineBuildingStage {
 public:
  using CLineBuildingStage::CLineBuildingStage;

  // Fills an empty rule set with the pitch (factor m2), non-list, same
  // style (0.3) and width rules; false without a rule set.
  bool BuildRules() override;
  // False for no items or no block.
  bool Run(InputList* items, OutputList* groups) override;
  // Points the cursor at items[index] and returns the rule set's vote.
  bool AcceptNext(LineCursor* cursor, const AnalysisItemList& items, size_t index,
                  const std::shared_ptr<CLineGroup>& open) override;
};

}  // namespace textedit::analysis
