#pragma once

// The pre-grouping of the normal mode: items are taken in content order,
// each joining the open group when the rules accept it; a closed group of
// several items may be taken over by a single-item group before it.

#include "textedit/analysis/grouping_stage_base.h"

namespace textedit::analysis {

class CSequentialGroupingStage : public CGroupingStageBase {
 public:
  using CGroupingStageBase::CGroupingStageBase;

  // The shared rules and the column-alignment rule.
  bool BuildRules() override;
  // False without rule set, block or items.
  bool Run(InputList* items, OutputList* groups) override;

 private:
  // While the output ends with a single-item group P and a group L of
  // several items, P (or the single-item group before P, together with
  // P's item) takes over L's items when the rules accept.
  void AbsorbSingleItemGroups(GroupingContext* context);
};

}  // namespace textedit::analysis
