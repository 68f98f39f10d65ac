#pragma once

// The grouping rules that weigh a candidate item against the open item
// group by line kinds, edge alignment, width, column alignment with the
// look-ahead item and font-size ratio.

#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/grouping_rules.h"

namespace textedit::analysis {

class CEdgeAlignmentRule;

// Always applies. -4 for an edge item (kind 6) that is not at line
// distance (factor 2) of the group, -6 for a pair of short separated cells
// (kind 4), +5 for a list or leader line after one of its kind, +3 after
// any such line, else 0.
class CLineKindRule : public CContextGroupingRule {
 public:
  explicit CLineKindRule(const CPdfiumMatrix& transform);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

 private:
  std::shared_ptr<CLineDistanceRule> distance_;
};

// Always applies. +3 for a candidate aligned on both edges with the group,
// +2 on one edge or the centre, +1 when its first line aligns with the
// group's last line; otherwise -5 in a tight pass, -1 when the candidate
// widens the group, else 0. The tolerance is the factor times the size of
// the lower of the two lines.
class CGroupAlignmentRule : public CContextGroupingRule {
 public:
  explicit CGroupAlignmentRule(const CPdfiumMatrix& transform, float factor = 1.0f);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

  float GetFactor() const;

 private:
  std::shared_ptr<CEdgeAlignmentRule> alignment_;
};

// Always applies. -6 when a long group (7 children and more) or a long
// paragraph candidate (more than 6 lines) would become wider than the
// group (or than 1.25 times such a paragraph joining a short group),
// unless the candidate is well aligned with it; else 0.
class CGroupWidthRule : public CContextGroupingRule {
 public:
  explicit CGroupWidthRule(const CPdfiumMatrix& transform);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

 private:
  std::shared_ptr<CGroupAlignmentRule> inner_;
};

// Applies (score 0) when the candidate is aligned on both edges with the
// group, or, with the look-ahead item, when the candidate and the item
// after it form a column with the group.
class CColumnAlignmentRule : public CContextGroupingRule {
 public:
  explicit CColumnAlignmentRule(const CPdfiumMatrix& transform);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

  float GetFactor() const;

 private:
  std::shared_ptr<CEdgeAlignmentRule> alignment_;
};

// Always applies. Compares the font sizes of the candidate's first line
// and the group's last line: +1 within 10 %, down to -6 beyond a factor 4.
class CSizeRatioRule : public CContextGroupingRule {
 public:
  using CContextGroupingRule::CContextGroupingRule;

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;
};

}  // namespace textedit::analysis
