#pragma once

// Whether a piece lies inside the region handed through SetContext.

#include <memory>

#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

// Applies (score 0) when the region holds the piece's box, or when the
// box is at most half a font size larger than the region in either
// direction and more than 70 % of it lies inside in both directions.
class CRegionRule : public CRegionPieceRule {
 public:
  void SetContext(const CPdfiumRect& region) override { region_ = region; }
  RuleResult Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CTextPiece>& unused) override;

  const CPdfiumRect& GetRegion() const { return region_; }

 private:
  CPdfiumRect region_;
};

}  // namespace textedit::analysis
