#pragma once

// The grouping rule that keeps a candidate out of a group when a separator
// box stands between them or when the candidate is the caption of a table
// below it, and the two tests it uses.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

// True when a box of the list stands between the candidate box and the
// group box (`both` their union): a rule in the gap between a group above
// and a candidate below, a frame holding one of them only, or a box
// overlapping them vertically by more than `threshold`. Slivers (at most 3
// thick and a tenth of the box) and short underlines do not count.
bool IsCrossedBySeparator(const std::vector<SeparatorBox>& separators, const CPdfiumRect& both,
                          const CPdfiumRect& group, const CPdfiumRect& candidate, float threshold);

// True when the leaf's text mentions a table ("table", any case) and a
// table cell starts within two line heights below it, overlapping 80 % of
// the line's or the cell's width without overlapping the line itself.
bool IsTableCaption(const std::vector<CPdfiumRect>& tableCells, const std::shared_ptr<CAnalysisItem>& leaf);

// The table cells the rule tests captions against, taken once.
struct TableCellRecord {
  CPdfiumMatrix transform;
  std::vector<CPdfiumRect> cells;
};

// Does not apply when a separator of the block stands between candidate
// and group, or when a line candidate is a table's caption; else 0.
class CGroupSeparatorRule : public CGroupingRule {
 public:
  // Copies the rectangles of the table-cell boxes (kind 4) of the list;
  // the list itself is read afresh at each evaluation. A null list holds
  // no separators.
  CGroupSeparatorRule(const CPdfiumMatrix& transform, const std::vector<SeparatorBox>* separators);

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& candidate, const std::shared_ptr<CItemGroup>& group) override;

  const CPdfiumMatrix& GetTransform() const { return transform_; }

 private:
  CPdfiumMatrix transform_;
  std::shared_ptr<const std::vector<SeparatorBox>*> separators_;
  std::shared_ptr<TableCellRecord> tableCells_;
};

}  // namespace textedit::analysis
