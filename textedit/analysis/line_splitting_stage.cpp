/*
 * Cuts a sequence of line items into line groups and appends them in input order. BuildRules fills
 * the rule set, Run hands each run of lines to BuildLineGroups, and AcceptNext supplies the vote
 * on whether a line stays in the open group.
 */
#include "textedit/analysis/line_splitting_stage.h"

#include "textedit/analysis/block_context.h"
#include "textedit/analysis/line_rules.h"

namespace textedit::analysis {

bool CLineSplittingStage::BuildRules() {
  auto* rules = GetRuleSet();
  if (rules == nullptr) return false;
  // Filling only an empty set keeps a repeated call from adding the four rules twice.
  if (rules->Count() == 0) {
    const float pitchFactor = context_ ? context_->metrics[SettingIndex(EditSetting::kPitchFactor)] : BlockContext().metrics[SettingIndex(EditSetting::kPitchFactor)];
    rules->AddRule(std::make_shared<CLinePitchRule>(transform_, pitchFactor));
    rules->AddRule(std::make_shared<CNonListLineRule>(transform_));
    rules->AddRule(std::make_shared<CSameStyleLineRule>(transform_, 0.3f));
    rules->AddRule(std::make_shared<CLineWidthRule>(transform_));
  }
  return true;
}

bool CLineSplittingStage::Run(InputList* items, OutputList* groups) {
  if (items == nullptr || groups == nullptr || items->empty() || !block_) return false;
  AnalysisItemList pending{items->front()};
  for (size_t i = 1; i < items->size(); ++i) {
    const auto& item = (*items)[i];
    if (item && item->GetItemType() == kWrapperItemType) {
      // The lines gathered so far must go out before the wrapper's group, or the groups would
      // leave their input order.
      if (!pending.empty()) {
        BuildLineGroups(this, pending, groups);
        pending.clear();
      }
      groups->push_back(item->GetLineGroup());
      continue;
    }
    pending.push_back(item);
  }
  if (!pending.empty()) BuildLineGroups(this, pending, groups);
  return true;
}

bool CLineSplittingStage::AcceptNext(LineCursor* cursor, const AnalysisItemList& items, size_t index,
                                     const std::shared_ptr<CLineGroup>& open) {
  // The cursor has to be moved first, because the vote takes its current line from it.
  PointCursorAt(cursor, items, index);
  auto* rules = GetRuleSet();
  return rules != nullptr && rules->Evaluate(cursor->currentLine, open);
}

}  // namespace textedit::analysis
