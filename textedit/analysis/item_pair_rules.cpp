/*
 * Tests pairs of items for sharing a text line and for lining up at their edges. The rules work on
 * the boxes from GetItemBounds and take their tolerances from item sizes or heights. The gap and
 * size jump rules hand a's leftmost piece and the whole of b to a piece rule, then clamp its
 * score. Argument order matters in most of them: b is the item to the left or the marker, and a is
 * the one that follows. The leftmost piece must have been set beforehand, or those two rules do
 * not apply.
 */
#include "textedit/analysis/item_pair_rules.h"

#include <cmath>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/piece_rules.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

// A marker beside a line: one piece of one character, or a list line.
bool IsSmallMarker(const CLineItem* b) {
  if (b == nullptr) return false;
  // Reads rightmostPiece instead of the list, so a single piece is recognised here only after the
  // extreme pieces have been set.
  if (b->pieces.size() == 1 && b->rightmostPiece && b->rightmostPiece->GetCharCount() == 1) return true;
  return b->itemType == 0 && (b->kind == kListLine || b->kind == kNumberedItem);
}

bool IsOneCharPiece(const CLineItem* item) {
  return item != nullptr && item->pieces.size() == 1 && item->pieces.front() && item->pieces.front()->GetCharCount() == 1;
}

}  // namespace

RuleResult CSameLineRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) {
  if (!a || !b) return {false, 0};
  const CPdfiumRect ra = GetItemBounds(a);
  const CPdfiumRect rb = GetItemBounds(b);
  const float ha = ra.Height();
  const float hb = rb.Height();
  const float overlap = std::fmin(ra.top, rb.top) - std::fmax(ra.bottom, rb.bottom);
  // Both heights must be covered, so a small item inside a tall one falls through to the marker
  // tests. With heights 10 and 12 and an overlap of 9 the shares are 0.9 and 0.75; the smaller
  // decides, so the score is 0.
  if (overlap > 0.5f * ha && overlap > 0.5f * hb) {
    return {true, std::fmin(overlap / ha, overlap / hb) > 0.85f ? 1 : 0};
  }
  const float gap = std::fmax(ra.left, rb.left) - std::fmin(ra.right, rb.right);
  // A negative gap is a horizontal overlap, and a fifth of the summed sizes is tolerated. With
  // sizes 5 and 5 the limit is -2, so an overlap of 1 goes on and one of 2 is rejected.
  if (gap <= (GetItemSize(a) + GetItemSize(b)) * -0.5f * 0.4f) return {false, 0};
  const CLineItem* lineA = AsLineItem(a);
  const CLineItem* lineB = AsLineItem(b);
  // Either b is taller and covers over 40 % of a, or b is a marker with over 40 % of its own
  // height beside a.
  if (!(hb > ha && overlap > 0.4f * ha)) {
    if (!IsSmallMarker(lineB) || !(overlap > 0.4f * hb)) return {false, 0};
  }
  // From here a has to end further right than b, so swapping the arguments can change the result.
  if (ra.right <= rb.right) return {false, 0};
  // A single character almost twice as tall as a is accepted only beside at most one piece of at
  // most one character, which keeps a large initial from joining a full line.
  if (static_cast<double>(hb) > 1.9 * static_cast<double>(ha) && IsOneCharPiece(lineB)) {
    const size_t count = lineA == nullptr ? 0 : lineA->pieces.size();
    if (count > 1) return {false, 0};
    if (count == 1 && (!lineA->pieces.front() || lineA->pieces.front()->GetCharCount() > 1)) return {false, 0};
  }
  return {true, 0};
}

RuleResult CEdgeAlignmentRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                        const std::shared_ptr<CAnalysisItem>& b) {
  if (!a || !b) return {false, 0};
  // Sizes 4 and 6 with factor 1 give a tolerance of 5. The comparisons below are strict, so two
  // items of size 0 do not align even when their edges are equal.
  const float t = (GetItemSize(a) + GetItemSize(b)) * factor_ * 0.5f;
  const CPdfiumRect ra = GetItemBounds(a);
  const CPdfiumRect rb = GetItemBounds(b);
  const bool left = std::fabs(rb.left - ra.left) < t;
  const bool right = std::fabs(rb.right - ra.right) < t;
  bool aligned = false;
  switch (mode_) {
    case kAlignLeft:
      aligned = left;
      break;
    case kAlignRight:
      aligned = right;
      break;
    case kAlignCentre:
      aligned = std::fabs((rb.left + rb.right) * 0.5f - (ra.left + ra.right) * 0.5f) < t;
      break;
    case kAlignBoth:
    case kAlignBothEdges:
      aligned = left && right;
      break;
    default:
      break;
  }
  return {aligned, 0};
}

CItemGapRule::CItemGapRule(const CPdfiumMatrix& transform, float gapFactor)
    : transform_(transform), gapRule_(std::make_shared<CPieceGapRule>(transform, gapFactor)), gapFactor_(gapFactor) {}

RuleResult CItemGapRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) {
  if (!a || !b) return {false, 0};
  const CPdfiumRect ra = GetItemBounds(a);
  const CPdfiumRect rb = GetItemBounds(b);
  // The two tests leave only the case where b ends before a begins, so the piece rule always sees
  // a real gap.
  if (rb.left > ra.left) return {false, 0};
  if (rb.right >= ra.left) return {true, 0};
  const CLineItem* lineA = AsLineItem(a);
  const auto lineB = std::dynamic_pointer_cast<CLineItem>(b);
  if (lineA == nullptr || lineA->pieces.empty() || !lineA->leftmostPiece || !lineB || !gapRule_) return {false, 0};
  float factor = gapFactor_;
  // Next to a separated cell a wide factor is cut to 3, so 5 becomes 3 while 2 stays 2.
  if (gapFactor_ > 3.0f && (lineA->kind == kSeparatedCell || lineB->kind == kSeparatedCell)) factor = 3.0f;
  // The held rule keeps factor and unit between calls, so both are set before each use. This is
  // also how a value from SetGapFactor reaches it.
  gapRule_->SetGapFactor(factor);
  gapRule_->SetUnitWidth(GetMeanPieceWidth(*lineA));
  RuleResult result = gapRule_->Evaluate(lineA->leftmostPiece, lineB);
  if (result.applies) result.score = ClampRuleScore(result.score);
  return result;
}

CItemSizeJumpRule::CItemSizeJumpRule(const CPdfiumMatrix& transform)
    : transform_(transform), sizeRule_(std::make_shared<CPieceSizeJumpRule>(transform)) {}

RuleResult CItemSizeJumpRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                       const std::shared_ptr<CAnalysisItem>& b) {
  if (!a || !b) return {false, 0};
  const CLineItem* lineA = AsLineItem(a);
  const auto lineB = std::dynamic_pointer_cast<CLineItem>(b);
  if (lineA == nullptr || lineA->pieces.empty() || !lineA->leftmostPiece || !lineB) return {false, 0};
  RuleResult result = sizeRule_->Evaluate(lineA->leftmostPiece, lineB);
  if (result.applies) result.score = ClampRuleScore(result.score);
  return result;
}

RuleResult CVerticalOverlapRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                          const std::shared_ptr<CAnalysisItem>& b) {
  if (!a || !b) return {false, 0};
  const CPdfiumRect ra = GetItemBounds(a);
  const CPdfiumRect rb = GetItemBounds(b);
  const float overlap = std::fmin(ra.top, rb.top) - std::fmax(ra.bottom, rb.bottom);
  // Separate items give a negative overlap. With heights 10 and 4 and factor 0.5 the overlap must
  // exceed 2.
  return {overlap > factor_ * std::fmin(ra.Height(), rb.Height()), 0};
}

}  // namespace textedit::analysis
