#pragma once

// The first analysis stage: a block's pieces, in the order the layout pass
// made them, become line items. A piece joins the line being built while
// the piece vote (base line, gap, separators) accepts it; a refused piece
// starts the next line. The lines are then completed, classified (leader
// dots, list markers, numbering runs) and given the style their pieces
// share.

#include <memory>

#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/list_detection.h"

namespace textedit::analysis {

class CAnalysisItem;
class CTextPiece;

class CBlockAnalysisStage : public CTransformedStage<CPieceRule, CTextPiece, CAnalysisItem> {
 public:
  CBlockAnalysisStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context);

  // Appends the base-line rule (factor m0), the gap rule (the smaller of m2
  // and 3) and the separator rule; false without a rule set.
  bool BuildRules() override;
  // Appends the block's line items to `output`; false for no pieces.
  bool Run(InputList* pieces, OutputList* output) override;

  NumberingContext& GetNumberingContext() { return numbering_; }

 private:
  NumberingContext numbering_;
};

// Fills the derived fields once the pieces are in place: bounds, number
// flag, text, extreme pieces, character total.
void CompleteLineItem(CLineItem* item);
// Leader-dot lines, then list markers on each line's leading text (the
// first pieces that touch without a blank); numbered lines go through
// the run detection.
void ClassifyLineItems(NumberingContext* numbering, const AnalysisItemList& items);

}  // namespace textedit::analysis
