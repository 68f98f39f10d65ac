/*
 * Supplies what the grouping passes share: the rule set, new groups, linked node lists over the
 * items, and the way from groups back to items. AddItemToGroup dissolves a wrapper into its lines
 * and UngroupToItems wraps several children up again, so the output of one pass can serve as the
 * input of another. The node links are raw pointers into nodes_, which owns the nodes, so they
 * hold until the next BuildItemNodes call. StartGroup enters the new group in the pass's output,
 * where the intrusion rule looks for other groups.
 */
#include "textedit/analysis/grouping_stage_base.h"

#include <algorithm>
#include <cmath>

#include "textedit/analysis/block_context.h"
#include "textedit/analysis/group_separator_rule.h"
#include "textedit/analysis/grouping_rules.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_group_rules.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {

void AddItemToGroup(CItemGroup* group, const std::shared_ptr<CAnalysisItem>& item) {
  // One level is unwrapped: the children go in as they are, and a wrapper without a line group
  // adds nothing.
  if (item && item->GetItemType() == kWrapperItemType) {
    if (const auto lines = item->GetLineGroup()) {
      for (const auto& child : lines->children) group->children.push_back(child);
    }
  } else {
    group->children.push_back(item);
  }
  // The rules read the stored bounds, so these must be renewed after each addition.
  group->UpdateBounds();
}

// The list of children is copied but the items are shared, and the group keeps its own list.
std::shared_ptr<CWrapperItem> WrapGroupChildren(const CItemGroup& group) {
  auto lines = std::make_shared<CLineGroup>(group.owner, group.rotated);
  lines->children = group.children;
  return std::make_shared<CWrapperItem>(lines);
}

void UngroupToItems(const ItemGroupList& groups, AnalysisItemList* items) {
  for (const auto& group : groups) {
    if (!group || group->children.empty()) continue;
    if (group->children.size() == 1) {
      items->push_back(group->children.front());
      continue;
    }
    items->push_back(WrapGroupChildren(*group));
    // Clearing must follow the wrapping, which reads these children.
    group->children.clear();
  }
}

CGroupingStageBase::CGroupingStageBase(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context)
    : CBlockStage(transform, context),
      distanceRule_(std::make_shared<CLineDistanceRule>(
          transform, context ? context->metrics[SettingIndex(EditSetting::kLineDistanceFactor)] : BlockContext().metrics[SettingIndex(EditSetting::kLineDistanceFactor)])) {}

CGroupingStageBase::~CGroupingStageBase() = default;

bool CGroupingStageBase::BuildRules() {
  auto* rules = GetRuleSet();
  if (rules == nullptr) return false;
  // A second call must not add the rules again, which would count their results twice.
  if (rules->Count() != 0) return true;
  // The set shares this rule with the stage, so a factor changed through GetDistanceRule also
  // reaches the set.
  rules->AddRule(distanceRule_);
  rules->AddRule(std::make_shared<CColumnOverlapRule>(transform_));
  rules->AddRule(std::make_shared<CLineKindRule>(transform_));
  rules->AddRule(std::make_shared<CSizeRatioRule>(transform_));
  rules->AddRule(std::make_shared<CGroupAlignmentRule>(transform_));
  // The rule gets the address of the context's boxes, so the context must live as long as the rule
  // set uses it.
  rules->AddRule(std::make_shared<CGroupSeparatorRule>(transform_, context_ ? &context_->boxes : nullptr));
  rules->AddRule(std::make_shared<CGroupIntrusionRule>(transform_));
  return true;
}

std::shared_ptr<CItemGroup> CGroupingStageBase::MakeItemGroup() const {
  return std::make_shared<CItemGroup>(context_, IsDirectionRotated(block_.get()));
}

std::shared_ptr<CItemGroup> CGroupingStageBase::StartGroup(GroupingContext* context, ItemNode* node) {
  auto group = MakeItemGroup();
  AddItemToGroup(group.get(), node->item);
  if (context->output != nullptr) context->output->push_back(group);
  return group;
}

void CGroupingStageBase::ClearNodes() {
  firstContentNode_ = nullptr;
  firstTopDownNode_ = nullptr;
}

void CGroupingStageBase::BuildItemNodes(const AnalysisItemList& items, bool topDown) {
  nodes_.clear();
  // The list heads point into the nodes just released and must go too, or an empty input would
  // leave them dangling.
  ClearNodes();
  nodes_.reserve(items.size());
  for (const auto& item : items) {
    auto node = std::make_shared<ItemNode>();
    node->item = item;
    node->orderKey = item ? item->GetOrderKey() : 0;
    node->rect = item ? item->GetRect() : CPdfiumRect();
    nodes_.push_back(node);
  }
  if (nodes_.empty()) return;
  // Stable sorts keep equal keys in input order, so builds repeat.
  std::stable_sort(nodes_.begin(), nodes_.end(),
                   [](const auto& a, const auto& b) { return a->orderKey < b->orderKey; });
  // These links are made before the next sort reorders nodes_. They survive it because the sort
  // moves the shared pointers and not the nodes.
  for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i]->nextInContentOrder = nodes_[i + 1].get();
  firstContentNode_ = nodes_.front().get();
  if (!topDown) return;
  // A top that is no number sorts last.
  const auto topKey = [](const ItemNode& n) { return std::isnan(n.rect.top) ? -HUGE_VALF : n.rect.top; };
  std::stable_sort(nodes_.begin(), nodes_.end(),
                   [&](const auto& a, const auto& b) { return topKey(*a) > topKey(*b); });
  for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i]->nextTopDown = nodes_[i + 1].get();
  firstTopDownNode_ = nodes_.front().get();
}

}  // namespace textedit::analysis
