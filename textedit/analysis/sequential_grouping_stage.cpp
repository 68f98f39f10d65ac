/*
 * Builds groups in one pass over the items in content order, trying each item against the open
 * group and starting a new one on rejection. Before that new group opens, AbsorbSingleItemGroups
 * may merge the last groups of the output. The rules are handed a context that lives on Run's
 * stack, so it is set before the walk and cleared before returning.
 */
#include "textedit/analysis/sequential_grouping_stage.h"

#include "textedit/analysis/grouping_rules.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_group_rules.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {

bool CSequentialGroupingStage::BuildRules() {
  const bool built = CGroupingStageBase::BuildRules();
  // With the extra rule in place the count is no longer 7, so a repeated call does not add it
  // again.
  if (built && GetRuleSet()->Count() == 7) GetRuleSet()->AddRule(std::make_shared<CColumnAlignmentRule>(transform_));
  return built;
}

bool CSequentialGroupingStage::Run(InputList* items, OutputList* groups) {
  auto* rules = GetRuleSet();
  if (rules == nullptr || !block_ || items == nullptr || groups == nullptr || items->empty()) return false;
  GroupingContext context;
  context.output = groups;
  context.passFlag = true;
  distanceRule_->SetDistanceFactor(0.7f);
  rules->SetContext(&context);
  BuildItemNodes(*items, false);
  context.firstNode = firstContentNode_;

  ItemNode* node = firstContentNode_;
  auto open = StartGroup(&context, node);
  node->visited = true;
  for (node = node->nextInContentOrder; node != nullptr; node = node->nextInContentOrder) {
    node->visited = true;
    context.lookAheadItem = node->nextInContentOrder ? node->nextInContentOrder->item : nullptr;
    if (rules->Evaluate(node->item, open)) {
      AddItemToGroup(open.get(), node->item);
      continue;
    }
    AbsorbSingleItemGroups(&context);
    open = StartGroup(&context, node);
  }
  rules->SetContext(nullptr);
  ClearNodes();
  return true;
}

void CSequentialGroupingStage::AbsorbSingleItemGroups(GroupingContext* context) {
  auto* rules = GetRuleSet();
  ItemGroupList& g = *context->output;
  // Each takeover leaves fewer groups in the output, so the loop ends.
  for (;;) {
    if (g.size() < 2) return;
    const auto last = g.back();
    const auto previous = g[g.size() - 2];
    if (last->children.size() < 2 || previous->children.size() != 1) return;
    const auto single = previous->children.front();
    g.resize(g.size() - 2);
    context->lookAheadItem.reset();
    const std::shared_ptr<CAnalysisItem> wrapped = WrapGroupChildren(*last);

    if (rules->Evaluate(wrapped, previous)) {
      AddItemToGroup(previous.get(), wrapped);
      g.push_back(previous);
      continue;
    }
    // Take [A], [B], [C D]: when B fails the full rules for C D but passes the distance, A may
    // take B with C D as look-ahead, and success leaves one group holding A, B and the wrapped C
    // D.
    if (distanceRule_->Evaluate(wrapped, previous).applies && !g.empty()) {
      const auto before = g.back();
      if (before->children.size() == 1) {
        g.pop_back();
        context->lookAheadItem = wrapped;
        if (rules->Evaluate(single, before)) {
          AddItemToGroup(before.get(), single);
          AddItemToGroup(before.get(), wrapped);
          g.push_back(before);
          continue;
        }
        g.push_back(before);
      }
    }
    // Nothing was accepted, so both groups go back in their order.
    g.push_back(previous);
    g.push_back(last);
    return;
  }
}

}  // namespace textedit::analysis
