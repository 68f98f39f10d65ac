#pragma once

// The line rules of the line splitting: whether the current line may
// continue the open line group, judged against the previous line. Each
// does not apply without a cursor, without a current line or open group,
// or when the lines cannot be loaded; all scores are 0.

#include <memory>

#include "textedit/analysis/line_flow_rule.h"

namespace textedit::analysis {

// Does not apply to a list line (kinds 1 and 2), a leader line (kind 3) or
// an edge item (kind 6) that carries a numbering match.
class CNonListLineRule : public CLineFlowRule {
 public:
  using CLineFlowRule::CLineFlowRule;

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& current, const std::shared_ptr<CLineGroup>& open) override;
};

// Does not apply when the two lines' text styles differ in colour (or, for
// complete styles, in size by a tenth) or their dominant font sizes differ
// by the tolerance times the smaller one.
class CSameStyleLineRule : public CLineFlowRule {
 public:
  CSameStyleLineRule(const CPdfiumMatrix& transform, float sizeTolerance)
      : CLineFlowRule(transform), sizeTolerance_(sizeTolerance) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& current, const std::shared_ptr<CLineGroup>& open) override;

 private:
  float sizeTolerance_;
};

// Does not apply when the current line is wider than the previous one by
// more than 8 previous-line heights, or by more than its edge-word extent.
class CLineWidthRule : public CLineFlowRule {
 public:
  using CLineFlowRule::CLineFlowRule;

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& current, const std::shared_ptr<CLineGroup>& open) override;
};

// Applies while the tops of the two lines are less than the factor times
// the current line's height apart.
class CLinePitchRule : public CLineFlowRule {
 public:
  CLinePitchRule(const CPdfiumMatrix& transform, float pitchFactor)
      : CLineFlowRule(transform), pitchFactor_(pitchFactor) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& current, const std::shared_ptr<CLineGroup>& open) override;

 private:
  float pitchFactor_;
};

}  // namespace textedit::analysis
