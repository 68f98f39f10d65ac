#pragma once

// The separator test and the two rules over it: a separator box (a rule
// line the layout pass found) standing between two pieces keeps them on
// different lines.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

// True when a box of the list stands between `left` and `right` (union
// `both`): it covers most of the union's height and reaches 1.5 beyond
// it, and it misses both boxes or, when more than twice as tall as the
// union, cuts into their near edges by less than 2.
bool IsSeparatedBetween(const std::vector<SeparatorBox>& separators, const CPdfiumRect& both,
                        const CPdfiumRect& left, const CPdfiumRect& right);

// Does not apply when a separator stands between the line's last piece
// and the piece; else 0.
class CChildSeparatorRule : public CPieceRule {
 public:
  CChildSeparatorRule(const CPdfiumMatrix& transform, const std::vector<SeparatorBox>* separators)
      : transform_(transform), separators_(separators) {}

  RuleResult Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CLineItem>& line) override;

 private:
  CPdfiumMatrix transform_;
  const std::vector<SeparatorBox>* separators_;
};

// Does not apply when a separator stands between b's rightmost piece and
// a's leftmost piece; else 0 (a missing piece separates nothing).
class CItemSeparatorRule : public CItemPairRule {
 public:
  CItemSeparatorRule(const CPdfiumMatrix& transform, const std::vector<SeparatorBox>* separators)
      : transform_(transform), separators_(separators) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

 private:
  CPdfiumMatrix transform_;
  const std::vector<SeparatorBox>* separators_;
};

}  // namespace textedit::analysis
