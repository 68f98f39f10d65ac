#pragma once

// The rules that decide whether two line items belong to one text line,
// and the edge-alignment rule that other rules and stages hold to test
// how two items line up.

#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CPieceGapRule;
class CPieceSizeJumpRule;

// Two items on one line: a vertical overlap of more than half of both
// heights (score 1 above 85 %), or a small marker beside a taller line.
// Items that overlap horizontally are not on one line.
class CSameLineRule : public CItemPairRule {
 public:
  explicit CSameLineRule(const CPdfiumMatrix& transform) : transform_(transform) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

 private:
  CPdfiumMatrix transform_;
};

// Edge-alignment modes.
enum EdgeAlignmentMode : int32_t {
  kAlignLeft = 1,
  kAlignRight = 2,
  kAlignCentre = 3,
  kAlignBoth = 4,
  kAlignBothEdges = 5,
};

// Applies (score 0) when the edges the mode selects lie within the mean
// item size times the factor; any other mode never applies.
class CEdgeAlignmentRule : public CItemPairRule {
 public:
  CEdgeAlignmentRule(const CPdfiumMatrix& transform, int32_t mode, float factor)
      : transform_(transform), factor_(factor), mode_(mode) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

  float GetFactor() const { return factor_; }
  int32_t GetMode() const { return mode_; }

 private:
  CPdfiumMatrix transform_;
  float factor_;
  int32_t mode_;
};

// Item a right of item b: the piece gap rule on a's leftmost piece against
// b, with a's damped mean space width as the unit. Items that overlap or
// touch horizontally score 0; b starting right of a does not apply.
class CItemGapRule : public CItemPairRule {
 public:
  CItemGapRule(const CPdfiumMatrix& transform, float gapFactor);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

  float GetGapFactor() const { return gapFactor_; }
  void SetGapFactor(float factor) { gapFactor_ = factor; }

 private:
  CPdfiumMatrix transform_;
  std::shared_ptr<CPieceGapRule> gapRule_;
  float gapFactor_;
};

// The size jump between a's leftmost piece and b's last piece.
class CItemSizeJumpRule : public CItemPairRule {
 public:
  explicit CItemSizeJumpRule(const CPdfiumMatrix& transform);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

 private:
  CPdfiumMatrix transform_;
  std::shared_ptr<CPieceSizeJumpRule> sizeRule_;
};

// Applies (score 0) when the items overlap vertically by more than the
// factor times the smaller height.
class CVerticalOverlapRule : public CItemPairRule {
 public:
  CVerticalOverlapRule(const CPdfiumMatrix& transform, float factor) : transform_(transform), factor_(factor) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

 private:
  CPdfiumMatrix transform_;
  float factor_;
};

}  // namespace textedit::analysis
