/*
 * Tests whether a separator box stands between two neighbouring pieces and turns the answer into
 * grouping rules. Each rule picks its left and right piece, forms their union and passes them to
 * IsSeparatedBetween, where one matching box decides. With no separator list or a missing piece
 * the rules apply, so lack of evidence does not split a line.
 */
#include "textedit/analysis/separator_rules.h"

#include <cmath>

#include "textedit/analysis/line_item.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

bool IsEmptyRect(const CPdfiumRect& r) { return r.left >= r.right || r.bottom >= r.top; }

CPdfiumRect Intersection(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.Intersect(b);
  return r;
}

}  // namespace

bool IsSeparatedBetween(const std::vector<SeparatorBox>& separators, const CPdfiumRect& both,
                        const CPdfiumRect& left, const CPdfiumRect& right) {
  for (const SeparatorBox& box : separators) {
    const CPdfiumRect e = CPdfiumRect::FromLRBT(box.left, box.right, box.bottom, box.top);
    if (IsEmptyRect(Intersection(e, both))) continue;
    const float overlap = std::fmin(e.top, both.top) - std::fmax(e.bottom, both.bottom);
    if (0.6f * both.Height() > overlap) continue;
    // The box must stick out by at least 1.5 at one end: for a union from 0 to 10, a box from 0 to
    // 11 is skipped, one from 0 to 12 is not.
    if (both.top + 1.5f > e.top && e.bottom + 1.5f > both.bottom) continue;
    const CPdfiumRect i1 = Intersection(left, e);
    const CPdfiumRect i2 = Intersection(right, e);
    const bool empty1 = IsEmptyRect(i1);
    const bool empty2 = IsEmptyRect(i2);
    if (empty1 && empty2) return true;
    // A tall box may nick an edge: if left ends at 50 and the box starts at 49, the cut of 1 is
    // below 2 and still separates.
    if (e.Height() > 2.0f * both.Height()) {
      if (empty1) {
        if (!empty2 && i2.right - right.left < 2.0f) return true;
      } else if (left.right - i1.left < 2.0f) {
        return true;
      }
    }
  }
  return false;
}

RuleResult CChildSeparatorRule::Evaluate(const std::shared_ptr<CTextPiece>& piece,
                                         const std::shared_ptr<CLineItem>& line) {
  if (separators_ == nullptr || !piece || !line || line->pieces.empty() || !line->pieces.back()) return {true, 0};
  const CPdfiumRect left = *line->pieces.back()->GetRect();
  const CPdfiumRect right = *piece->GetRect();
  CPdfiumRect both = left;
  both.Union(right);
  return {!IsSeparatedBetween(*separators_, both, left, right), 0};
}

RuleResult CItemSeparatorRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                        const std::shared_ptr<CAnalysisItem>& b) {
  const CLineItem* la = AsLineItem(a);
  const CLineItem* lb = AsLineItem(b);
  if (separators_ == nullptr || la == nullptr || lb == nullptr || !la->leftmostPiece || !lb->rightmostPiece) {
    return {true, 0};
  }
  // Here b supplies the left side and a the right.
  const CPdfiumRect left = *lb->rightmostPiece->GetRect();
  const CPdfiumRect right = *la->leftmostPiece->GetRect();
  CPdfiumRect both = left;
  both.Union(right);
  return {!IsSeparatedBetween(*separators_, both, left, right), 0};
}

}  // namespace textedit::analysis
