#pragma once

// Takes out of a piece list the pieces that lie in a rectangular region,
// unless the region cuts through four or more other pieces, in which case
// the list stays as it was (the taken pieces moved to its end).

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CRegionExtractionStage : public CAnalysisStage<CRegionPieceRule, CTextPiece, CTextPiece> {
 public:
  void SetRegion(const CPdfiumRect& region) { region_ = region; }
  const CPdfiumRect& GetRegion() const { return region_; }

  // One region rule in an empty set; false without a rule set.
  bool BuildRules() override;
  // Moves the pieces the rules accept from `pieces` to `extracted`. False
  // without rule set or rules, or for an empty or inverted region.
  bool Run(InputList* pieces, OutputList* extracted) override;

 private:
  CPdfiumRect region_;
};

}  // namespace textedit::analysis
