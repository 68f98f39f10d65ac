/*
 * Decides by box geometry whether a piece belongs to a region, with some tolerance for pieces that
 * stick out.
 */
#include "textedit/analysis/region_rule.h"

#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {
bool IsEmptyRect(const CPdfiumRect& r) { return r.left >= r.right || r.bottom >= r.top; }
}  // namespace

RuleResult CRegionRule::Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CTextPiece>&) {
  if (!piece || IsEmptyRect(region_)) return {false, 0};
  const CPdfiumRect p = *piece->GetBox();
  const TextStyle* style = piece->GetTextStyle();
  const float s = style == nullptr ? 0.0f : style->fontSize;
  if (region_.Contains(p)) return {true, 0};
  CPdfiumRect inside = region_;
  inside.Intersect(p);
  if (IsEmptyRect(inside)) return {false, 0};
  // With font size 12 a region 100 wide takes a piece under 106: one of 104 with 100 inside gives
  // 0.96, above 0.7. Height must pass likewise.
  const bool fits = region_.Width() + 0.5f * s > p.Width() && region_.Height() + 0.5f * s > p.Height() &&
                    inside.Width() / p.Width() > 0.7f && inside.Height() / p.Height() > 0.7f;
  return {fits, 0};
}

}  // namespace textedit::analysis
