#pragma once

// The rules that decide whether a piece of text continues the line item
// being built: the horizontal gap, the shared base line and the jump in
// font size.

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

// Scores the gap between the piece and the line in units of the mean
// character spacing; blanks the texts already carry shrink the allowance.
// Within the allowance a point per unit of slack beyond the first; beyond
// it about two points against per unit, down to a veto when the blanks
// leave no allowance at all.
class CPieceGapRule : public CPieceRule {
 public:
  CPieceGapRule(const CPdfiumMatrix& transform, float gapFactor) : transform_(transform), gapFactor_(gapFactor) {}

  RuleResult Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CLineItem>& line) override;

  float GetGapFactor() const { return gapFactor_; }
  void SetGapFactor(float factor) { gapFactor_ = factor; }
  // Above 0 it replaces the piece's own space width in the unit.
  float GetUnitWidth() const { return unitWidth_; }
  void SetUnitWidth(float width) { unitWidth_ = width; }

 private:
  CPdfiumMatrix transform_;
  float gapFactor_;
  float unitWidth_ = -1.0f;
};

// Applies (score 0) when a piece of the line shares the piece's base line
// within the factor times their mean height; a line of one piece also
// takes a piece of similar size whose box overlaps it enough vertically.
class CPieceBaselineRule : public CPieceRule {
 public:
  CPieceBaselineRule(const CPdfiumMatrix& transform, float factor) : transform_(transform), factor_(factor) {}

  RuleResult Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CLineItem>& line) override;

 private:
  CPdfiumMatrix transform_;
  float factor_;
};

// -1 when the piece's and the line's last piece's font sizes are both set
// and the smaller is less than 0.4 times the larger; else 0. Always applies.
class CPieceSizeJumpRule : public CPieceRule {
 public:
  explicit CPieceSizeJumpRule(const CPdfiumMatrix& transform) : transform_(transform) {}

  RuleResult Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CLineItem>& line) override;

 private:
  CPdfiumMatrix transform_;
};

}  // namespace textedit::analysis
