/*
 * Wraps each item in a single-child item group, and all groups share the rotation flag read once
 * from the block.
 */
#include "textedit/analysis/item_per_group_stage.h"

#include "textedit/analysis/item_group.h"

namespace textedit::analysis {

bool CItemPerGroupStage::Run(InputList* items, OutputList* groups) {
  if (items == nullptr || groups == nullptr) return true;
  const bool rotated = IsDirectionRotated(block_.get());
  for (const auto& item : *items) {
    auto group = std::make_shared<CItemGroup>(context_, rotated);
    group->children.push_back(item);
    // Comes after the push so that the new child is there to be measured.
    group->UpdateBounds();
    groups->push_back(group);
  }
  return true;
}

}  // namespace textedit::analysis
