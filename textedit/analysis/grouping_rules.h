#pragma once

// The grouping rules: whether a candidate item joins the item group being
// built, judged by vertical distance, column overlap and material lying
// between the two.

#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

// A grouping rule that reads the pass's grouping context (not owned).
class CContextGroupingRule : public CGroupingRule {
 public:
  explicit CContextGroupingRule(const CPdfiumMatrix& transform) : transform_(transform) {}

  void SetContext(GroupingContext* context) override { context_ = context; }
  GroupingContext* GetContext() const { return context_; }
  const CPdfiumMatrix& GetTransform() const { return transform_; }

 private:
  CPdfiumMatrix transform_;
  GroupingContext* context_ = nullptr;
};

// The vertical gap between the group and the candidate's first line
// against the distance factor times their mean line height: near gaps
// score 1 (3 after a list line), farther ones within one more height 0.
// In a tight pass (the context's flag) only gaps below the factor apply,
// with score 1. Without a context the rule does not apply.
class CLineDistanceRule : public CContextGroupingRule {
 public:
  CLineDistanceRule(const CPdfiumMatrix& transform, float distanceFactor)
      : CContextGroupingRule(transform), distanceFactor_(distanceFactor) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

  void SetDistanceFactor(float factor) { distanceFactor_ = factor; }
  float GetDistanceFactor() const { return distanceFactor_; }

 private:
  float distanceFactor_;
};

// Does not apply without horizontal overlap; scores -10 for a weak overlap
// (below 70 % of the wider box) with unlike sizes, -1 for one below 25 %,
// else 0.
class CColumnOverlapRule : public CGroupingRule {
 public:
  explicit CColumnOverlapRule(const CPdfiumMatrix& transform) : transform_(transform) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

  const CPdfiumMatrix& GetTransform() const { return transform_; }

 private:
  CPdfiumMatrix transform_;
};

// Does not apply when a free item of the pass or an item group already
// made reaches into the box spanning the candidate and the group (items of
// a much different size aside).
class CGroupIntrusionRule : public CContextGroupingRule {
 public:
  using CContextGroupingRule::CContextGroupingRule;

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;
};

}  // namespace textedit::analysis
