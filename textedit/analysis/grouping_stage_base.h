#pragma once

// The base of the rule-driven grouping stages, which gather a block's
// lines (and wrapper items standing for paragraphs) into item groups, and
// the helpers the grouping passes share.

#include <memory>
#include <vector>

#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/analysis_item.h"
#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/block_rule.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {

class CItemGroup;
class CLineDistanceRule;
class CWrapperItem;

using ItemGroupList = std::vector<std::shared_ptr<CItemGroup>>;

// Appends the item to the group, a wrapper item's lines in its place, and
// recomputes the group's bounds.
void AddItemToGroup(CItemGroup* group, const std::shared_ptr<CAnalysisItem>& item);
// A wrapper item over a new line group holding the group's children.
std::shared_ptr<CWrapperItem> WrapGroupChildren(const CItemGroup& group);
// Each group back to items: nothing for an empty group, the child of a
// single-item group, else a wrapper of its children (the group is then
// emptied).
void UngroupToItems(const ItemGroupList& groups, AnalysisItemList* items);

class CGroupingStageBase : public CBlockStage<CGroupingRule, CAnalysisItem, CItemGroup, AnalysisBlock> {
 public:
  // The distance rule takes the context's metric m3 as its factor.
  CGroupingStageBase(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context);
  ~CGroupingStageBase() override;

  // Fills an empty rule set with the seven shared rules; true without
  // change when it holds rules, false without a rule set.
  bool BuildRules() override;
  // slot 6: a new group holding the node's item, appended to the output.
  virtual std::shared_ptr<CItemGroup> StartGroup(GroupingContext* context, ItemNode* node);

  std::shared_ptr<CItemGroup> MakeItemGroup() const;
  // One node per item, linked in ascending order key; with `topDown` also
  // in descending top. Orders of equal keys follow the input.
  void BuildItemNodes(const AnalysisItemList& items, bool topDown);

  CLineDistanceRule* GetDistanceRule() const { return distanceRule_.get(); }
  ItemNode* GetFirstContentNode() const { return firstContentNode_; }
  ItemNode* GetFirstTopDownNode() const { return firstTopDownNode_; }

 protected:
  void ClearNodes();

  ItemNode* firstContentNode_ = nullptr;
  ItemNode* firstTopDownNode_ = nullptr;
  std::shared_ptr<CLineDistanceRule> distanceRule_;
  std::vector<std::shared_ptr<ItemNode>> nodes_;
};

}  // namespace textedit::analysis
