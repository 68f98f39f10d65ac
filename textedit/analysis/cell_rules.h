#pragma once

// Rules over the cells of the line-merge stage: whether two cells' boxes
// share a row or a column, and whether another free cell intrudes between
// two items.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CSameLineRule;

// Applies (score 0) when the x ranges or the y ranges of the two cells'
// rectangles overlap (touching edges do not).
class CProjectionOverlapRule : public CRecordPairRule {
 public:
  RuleResult Evaluate(const std::shared_ptr<CellRecord>& a, const std::shared_ptr<CellRecord>& b) override;
};

using CellRecordList = std::vector<std::shared_ptr<CellRecord>>;

// Applies (score 0) unless another free cell of the list overlaps the
// pair's union box by more than 5 % of the smaller area, lies on neither
// item's line, and is of a size close to theirs.
class CIntrudingItemRule : public CItemPairRule {
 public:
  CIntrudingItemRule(const CPdfiumMatrix& transform, const CellRecordList* cells);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

 private:
  CPdfiumMatrix transform_;
  const CellRecordList* cells_;
  std::shared_ptr<CSameLineRule> sameLine_;
};

}  // namespace textedit::analysis
