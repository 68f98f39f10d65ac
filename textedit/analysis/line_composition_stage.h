#pragma once

// The paragraph stage of the normal mode: the line-splitting stage makes a
// first cut of an item group's lines into line groups, then each cut is
// composed again line by line by the paragraph-flow rules, looking one
// line ahead where the open group holds a single line.

#include <memory>

#include "textedit/analysis/block_rule_set.h"
#include "textedit/analysis/line_building_stage.h"

namespace textedit::analysis {

class CLineSplittingStage;

class CLineCompositionStage : public CLineBuildingStage {
 public:
  CLineCompositionStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context);
  ~CLineCompositionStage() override;

  // A paragraph-flow rule in each empty set, then the inner stage's rules.
  bool BuildRules() override;
  // False for no items, no block or a failing inner stage.
  bool Run(InputList* items, OutputList* groups) override;
  bool AcceptNext(LineCursor* cursor, const AnalysisItemList& items, size_t index,
                  const std::shared_ptr<CLineGroup>& open) override;

  CLineRuleSet* GetContinuationRules() const { return continuationRules_.get(); }
  CLineSplittingStage* GetSplittingStage() const { return splitting_.get(); }

 private:
  // Whether items[index] would continue a line group of `group`'s
  // children (none for no group) and the item before it.
  bool TryExtendLine(const LineCursor& cursor, const AnalysisItemList& items, size_t index,
                     const std::shared_ptr<CLineGroup>& group);

  std::shared_ptr<CLineRuleSet> continuationRules_;
  std::shared_ptr<CLineSplittingStage> splitting_;
};

}  // namespace textedit::analysis
