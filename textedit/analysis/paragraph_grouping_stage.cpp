/*
 * Merges items into groups over repeated passes, each working on the result of the one before.
 * After the optional sequential stage come a tight and a loose pass whose groups are turned back
 * into single items, then a last loose pass whose groups are the output. The rules must be built
 * and a block set before the run. Within a pass, the rules and the walk share one context and the
 * visited flags of the nodes.
 */
#include "textedit/analysis/paragraph_grouping_stage.h"

#include <algorithm>
#include <cmath>

#include "textedit/analysis/block_context.h"
#include "textedit/analysis/grouping_rules.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_group_rules.h"
#include "textedit/analysis/list_detection.h"
#include "textedit/analysis/sequential_grouping_stage.h"

namespace textedit::analysis {

namespace {

// How many nodes below a node the search for its candidate looks at.
constexpr int kCandidateReach = 502;

}  // namespace

CParagraphGroupingStage::CParagraphGroupingStage(const CPdfiumMatrix& transform,
                                                 const std::shared_ptr<BlockContext>& context)
    : CGroupingStageBase(transform, context), sequential_(std::make_shared<CSequentialGroupingStage>(transform, context)) {}

CParagraphGroupingStage::~CParagraphGroupingStage() = default;

bool CParagraphGroupingStage::BuildRules() {
  if (!CGroupingStageBase::BuildRules()) return false;
  // The count test keeps the width rule from being added again to a set that has already grown
  // beyond seven.
  if (GetRuleSet()->Count() == 7) GetRuleSet()->AddRule(std::make_shared<CGroupWidthRule>(transform_));
  return sequential_ ? sequential_->BuildRules() : false;
}

// Accepts null so that callers can pass a search result unchecked. A node is marked only once the
// rules accept it, so a refused one stays free for another group or to start its own.
bool CParagraphGroupingStage::TryAttachNode(ItemNode* node, const std::shared_ptr<CItemGroup>& open) {
  if (node == nullptr || node->visited) return false;
  if (!GetRuleSet()->Evaluate(node->item, open)) return false;
  node->visited = true;
  AddItemToGroup(open.get(), node->item);
  return true;
}

bool CParagraphGroupingStage::RunGroupingPass(const AnalysisItemList& items, ItemGroupList* groups, bool tight) {
  auto* rules = GetRuleSet();
  GroupingContext context;
  context.output = groups;
  context.passFlag = tight;
  const float m3 = context_ ? context_->metrics[SettingIndex(EditSetting::kLineDistanceFactor)] : BlockContext().metrics[SettingIndex(EditSetting::kLineDistanceFactor)];
  // The loose factor is the setting plus 2.5, so a setting of 1 gives 3.5 against 0.5 in the tight
  // pass. Without a context, the setting's default is used.
  distanceRule_->SetDistanceFactor(tight ? 0.5f : m3 + 2.5f);
  rules->SetContext(&context);
  BuildItemNodes(items, true);
  context.firstNode = firstContentNode_;

  for (ItemNode* start = firstTopDownNode_; start != nullptr; start = start->nextTopDown) {
    if (start->visited) continue;
    start->visited = true;
    const auto open = StartGroup(&context, start);
    for (ItemNode* p = start;;) {
      ItemNode* candidate = nullptr;
      int looked = 0;
      // The first node further down that overlaps p by more than 1 in x and is taller than 1 ends
      // the search, even if already taken. A group thus never jumps over a claimed item this way;
      // the candidate stays null and content order is tried instead.
      for (ItemNode* n = p->nextTopDown; n != nullptr && looked < kCandidateReach; n = n->nextTopDown, ++looked) {
        const float overlap = std::min(p->rect.right, n->rect.right) - std::max(p->rect.left, n->rect.left);
        if (overlap > 1.0f && n->rect.top - n->rect.bottom > 1.0f) {
          if (!n->visited) candidate = n;
          break;
        }
      }
      // The walk continues from the node just attached. Each success marks one more node as
      // visited, so the loop must end.
      if (TryAttachNode(candidate, open)) {
        p = candidate;
      } else if (TryAttachNode(p->nextInContentOrder, open)) {
        p = p->nextInContentOrder;
      } else {
        break;
      }
    }
  }
  // The context is a local of this pass, so the rules must let go of it before the return.
  rules->SetContext(nullptr);
  ClearNodes();
  return true;
}

bool CParagraphGroupingStage::Run(InputList* items, OutputList* groups) {
  if (GetRuleSet() == nullptr || !block_ || items == nullptr || groups == nullptr || items->empty()) return false;
  if (items->size() >= 2 && sequential_) {
    sequential_->SetBlock(block_);
    ItemGroupList pre;
    // If the sequential stage fails, the items go into the passes as they came.
    if (sequential_->Run(items, &pre)) {
      items->clear();
      UngroupToItems(pre, items);
    }
  }
  for (bool tight : {true, false}) {
    ItemGroupList temporary;
    RunGroupingPass(*items, &temporary, tight);
    items->clear();
    UngroupToItems(temporary, items);
  }
  RunGroupingPass(*items, groups, false);
  items->clear();
  // Children from the top down; a top that is no number goes last.
  const auto topKey = [](const std::shared_ptr<CAnalysisItem>& item) {
    const float top = item ? item->GetRect().top : -HUGE_VALF;
    // A NaN in the comparison would break the strict weak ordering that std::stable_sort requires.
    return std::isnan(top) ? -HUGE_VALF : top;
  };
  for (const auto& group : *groups) {
    std::stable_sort(group->children.begin(), group->children.end(),
                     [&](const auto& a, const auto& b) { return topKey(a) > topKey(b); });
    DetectKindsInGroup(transform_, group);
  }
  return true;
}

}  // namespace textedit::analysis
