/*
 * Gives each item a line group without consulting any rules, reusing the group a wrapper already
 * carries and linking a new one to its item.
 */
#include "textedit/analysis/item_per_line_stage.h"

#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"

namespace textedit::analysis {

bool CItemPerLineStage::BuildRules() { return true; }

bool CItemPerLineStage::Run(InputList* items, OutputList* groups) {
  if (items == nullptr || groups == nullptr || items->empty() || !block_ || GetRuleSet() == nullptr) return false;
  for (const auto& item : *items) {
    if (item && item->GetItemType() == kWrapperItemType) {
      groups->push_back(item->GetLineGroup());
      continue;
    }
    auto group = MakeLineGroup(context_, block_->rotated);
    if (item) item->SetLineGroup(group);
    // A null item gets a group too, so the output matches the input entry for entry.
    group->children.push_back(item);
    groups->push_back(group);
  }
  return true;
}

}  // namespace textedit::analysis
