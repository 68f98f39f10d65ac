/*
 * Judges whether a line may continue the open group by comparing it with the line before it. The
 * cursor must be set first: each Evaluate loads the pair through LoadForEvaluation and reads the
 * lines only when that succeeds. As the score is 0 throughout, a rule speaks through its applies
 * flag alone.
 */
#include "textedit/analysis/line_rules.h"

#include <algorithm>
#include <cmath>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

constexpr float kUnsetSize = 0.01f;

// The common start of the line rules.
bool LoadForEvaluation(CLineFlowRule* rule, const std::shared_ptr<CAnalysisItem>& current,
                       const std::shared_ptr<CLineGroup>& open) {
  if (rule->GetCursor() == nullptr || !current || !open) return false;
  return rule->LoadLines(current);
}

bool IsComplete(const TextStyle& s) {
  return s.font != nullptr && s.fontSize > kUnsetSize && s.strokeColor != nullptr && s.fillColor != nullptr;
}

bool HasBothColours(const TextStyle& s) { return s.strokeColor != nullptr && s.fillColor != nullptr; }

}  // namespace

RuleResult CNonListLineRule::Evaluate(const std::shared_ptr<CAnalysisItem>& current,
                                      const std::shared_ptr<CLineGroup>& open) {
  if (!LoadForEvaluation(this, current, open)) return {false, 0};
  const CLineItem* c = AsLineItem(GetCurrentLine());
  const int32_t kind = GetItemKind(*c);
  if (kind == kListLine || kind == kNumberedItem || kind == kLeaderLine) return {false, 0};
  if (kind == kEdgeItem && GetItemNumberingMatch(*c)) return {false, 0};
  return {true, 0};
}

RuleResult CSameStyleLineRule::Evaluate(const std::shared_ptr<CAnalysisItem>& current,
                                        const std::shared_ptr<CLineGroup>& open) {
  if (!LoadForEvaluation(this, current, open)) return {false, 0};
  const TextStyle& sp = GetItemTextStyle(*AsLineItem(GetPreviousLine()));
  const TextStyle& sc = GetItemTextStyle(*AsLineItem(GetCurrentLine()));
  if (IsComplete(sp) && IsComplete(sc)) {
    if (!AreColorsEqual(sp.fillColor, sc.fillColor) || !AreColorsEqual(sp.strokeColor, sc.strokeColor)) {
      return {false, 0};
    }
    // The comparison is strict: 10 against 10.9 passes because 0.9 < 1.0, while 10 against 11 is
    // refused.
    if (!(std::fabs(sp.fontSize - sc.fontSize) < 0.1f * std::min(sp.fontSize, sc.fontSize))) return {false, 0};
  }
  // Styles that lack a font or a set size skip the block above but must still agree in colour
  // here.
  if (HasBothColours(sp) && HasBothColours(sc)) {
    if (!AreColorsEqual(sp.fillColor, sc.fillColor) || !AreColorsEqual(sp.strokeColor, sc.strokeColor)) {
      return {false, 0};
    }
  }
  const float dp = GetDominantFontSize(GetPreviousLine());
  const float dc = GetDominantFontSize(GetCurrentLine());
  // A dominant size of 0.01 or less counts as unset and refuses nothing. With a tolerance of 0.3,
  // sizes 10 and 14 are refused because 3 <= 4; 10 and 12 pass this test.
  if (dp > kUnsetSize && dc > kUnsetSize && std::min(dp, dc) * sizeTolerance_ <= std::fabs(dp - dc)) {
    return {false, 0};
  }
  return {true, 0};
}

RuleResult CLineWidthRule::Evaluate(const std::shared_ptr<CAnalysisItem>& current,
                                    const std::shared_ptr<CLineGroup>& open) {
  if (!LoadForEvaluation(this, current, open)) return {false, 0};
  const CPdfiumRect bc = GetItemBounds(GetCurrentLine());
  const CPdfiumRect bp = GetItemBounds(GetPreviousLine());
  const float d = bc.Width() - bp.Width();
  if (d > 8.0f * bp.Height()) return {false, 0};
  if (d > 0.0f && d > GetEdgeWordExtent(GetCurrentLine())) return {false, 0};
  return {true, 0};
}

RuleResult CLinePitchRule::Evaluate(const std::shared_ptr<CAnalysisItem>& current,
                                    const std::shared_ptr<CLineGroup>& open) {
  if (!LoadForEvaluation(this, current, open)) return {false, 0};
  const CPdfiumRect bc = GetItemBounds(GetCurrentLine());
  const CPdfiumRect bp = GetItemBounds(GetPreviousLine());
  // Only the distance counts, not its direction. A current line of zero height is refused, since
  // no distance is below 0.
  if (!(std::fabs(bc.top - bp.top) < pitchFactor_ * bc.Height())) return {false, 0};
  return {true, 0};
}

}  // namespace textedit::analysis
