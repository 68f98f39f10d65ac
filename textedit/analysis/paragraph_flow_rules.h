#pragma once

// The line rules of the line composition that decide whether the current
// line continues the paragraph of the previous one, and the line-fill and
// centring tests they use.

#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/line_flow_rule.h"

namespace textedit::analysis {

class CEdgeAlignmentRule;

// Whether the break between lines a and b was forced by the column width:
// a ends within 4 sizes of `edge`, or b's first word (its first run
// element, with bracket, slash and dash elements joined to their
// neighbours) would not have fitted after a.
bool IsSoftLineBreak(float edge, const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b);
// Soft breaks at the frame's right edge between previous and current and
// between current and next.
bool IsSoftBreakOnBothSides(const CPdfiumRect& frame, const std::shared_ptr<CAnalysisItem>& current,
                            const std::shared_ptr<CAnalysisItem>& previous, const std::shared_ptr<CAnalysisItem>& next);
// Both lines' centres lie within half the previous line's size of the
// frame's centre.
bool AreLinesCentred(const CPdfiumRect& frame, const std::shared_ptr<CAnalysisItem>& current,
                     const std::shared_ptr<CAnalysisItem>& previous);

// Whether the current line continues the previous one's paragraph: lines
// that fill the frame, soft breaks with aligned left edges, a paragraph's
// shorter last line at the recorded pitch. Writes its verdict into the
// cursor: state 0 (not continued), 2 (continued) or 3 (a centred pair),
// the pitch-match flag, and on acceptance the line pitch, the first-line
// flag or the paragraph-end flag.
class CParagraphFlowRule : public CLineFlowRule {
 public:
  explicit CParagraphFlowRule(const CPdfiumMatrix& transform);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& current, const std::shared_ptr<CLineGroup>& open) override;

 private:
  std::shared_ptr<CEdgeAlignmentRule> narrowLeft_;
  std::shared_ptr<CEdgeAlignmentRule> wideLeft_;
};

// Applies (score 0) to a line indented by k sizes (within one size) that
// reaches the frame's right edge between a previous and a next line that
// both fill the frame. Writes nothing.
class CIndentedLineRule : public CLineFlowRule {
 public:
  CIndentedLineRule(const CPdfiumMatrix& transform, float indent) : CLineFlowRule(transform), indent_(indent) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& current, const std::shared_ptr<CLineGroup>& open) override;

  float GetIndent() const { return indent_; }

 private:
  float indent_;
};

}  // namespace textedit::analysis
