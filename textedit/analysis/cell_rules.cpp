/*
 * Judges cells by their geometry and answers through the applies flag alone, as the score stays 0.
 * One rule asks whether two cells share a row or a column. The other looks for a third cell that
 * stands in the way of joining two items, and reads the cell list through a pointer it does not
 * own, so the list must outlive the rule.
 */
#include "textedit/analysis/cell_rules.h"

#include <cmath>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_pair_rules.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {

RuleResult CProjectionOverlapRule::Evaluate(const std::shared_ptr<CellRecord>& a,
                                            const std::shared_ptr<CellRecord>& b) {
  if (!a || !b) return {false, 0};
  const CPdfiumRect& ra = a->rect;
  const CPdfiumRect& rb = b->rect;
  // One shared range is enough, so only boxes set diagonally to each other are refused. The x
  // ranges 0 to 10 and 10 to 20 merely touch and do not count.
  if (std::fmin(ra.right, rb.right) > std::fmax(ra.left, rb.left)) return {true, 0};
  if (std::fmin(ra.top, rb.top) > std::fmax(ra.bottom, rb.bottom)) return {true, 0};
  return {false, 0};
}

CIntrudingItemRule::CIntrudingItemRule(const CPdfiumMatrix& transform, const CellRecordList* cells)
    : transform_(transform), cells_(cells), sameLine_(std::make_shared<CSameLineRule>(transform)) {}

RuleResult CIntrudingItemRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                        const std::shared_ptr<CAnalysisItem>& b) {
  if (cells_ == nullptr || cells_->empty()) return {true, 0};
  const CPdfiumRect ra = GetItemBounds(a);
  const CPdfiumRect rb = GetItemBounds(b);
  CPdfiumRect both = ra;
  both.Union(rb);
  const CLineItem* la = AsLineItem(a);
  const CLineItem* lb = AsLineItem(b);
  const float sa = la == nullptr ? 0.0f : la->textStyle.fontSize;
  const float sb = lb == nullptr ? 0.0f : lb->textStyle.fontSize;
  // Sizes count as similar when the smaller is at least about 0.8 of the larger: 10 and 12 give
  // 0.83 and pass, 9 and 12 give 0.75 and do not. The 0.01 bounds keep missing sizes out and the
  // division away from zero.
  const bool similar = sa > 0.01f && sb > 0.01f && std::fmin(sa, sb) / std::fmax(sa, sb) + 0.2f >= 1.0f;
  both.Normalize();
  const float bothArea = both.Width() * both.Height();

  for (const auto& cell : *cells_) {
    if (!cell || !cell->item) continue;
    // The pair itself cannot intrude, and cells already merged or chained are no longer free.
    if (cell->item.get() == a.get() || cell->item.get() == b.get() || cell->merged || cell->chained) continue;
    if (const auto linked = cell->chainNext.lock(); linked && linked->item.get() == b.get()) continue;
    CPdfiumRect c = cell->rect;
    c.Normalize();
    const float w = std::fmax(0.0f, std::fmin(both.right, c.right) - std::fmax(both.left, c.left));
    const float h = std::fmax(0.0f, std::fmin(both.top, c.top) - std::fmax(both.bottom, c.bottom));
    // An overlap must exceed 5 % of the smaller area. For a union of 1000 and a cell of 200 the
    // limit is 10. The negated test also skips the cell if the comparison involves NaN.
    if (!(w * h > 0.05f * std::fmin(bothArea, c.Width() * c.Height()))) continue;
    const std::shared_ptr<CAnalysisItem> item = cell->item;
    // The line test is made only for a cell that does not both start and end to the left of a's
    // edges. It excuses the cell only if it is on one line with both items.
    if (c.left >= ra.left || c.right >= ra.right) {
      if (sameLine_->Evaluate(item, b).applies && sameLine_->Evaluate(item, a).applies) continue;
    }
    const float x = GetDominantFontSize(a);
    const float y = GetDominantFontSize(item);
    // When the pair's own sizes differ, any overlapping cell that got this far keeps the two
    // apart, whatever its size.
    if (!similar) return {false, 0};
    // For a similar pair, a cell more than twice as large or as small as a is ignored: against a
    // size of 10, a cell of 24 is passed over and one of 18 refuses the pair.
    if (y > 2.0f * x || x > 2.0f * y) continue;
    return {false, 0};
  }
  return {true, 0};
}

}  // namespace textedit::analysis
