/*
 * Judges whether a text piece belongs on a line, by the gap to the line, by the baseline and by
 * the font size. The gap and baseline rules can refuse the piece, whereas the size rule always
 * applies and can only lower the score. None of them changes the piece or the line.
 */
#include "textedit/analysis/piece_rules.h"

#include <cmath>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

constexpr float kUnsetSize = 0.01f;

float StyleSize(const CTextPiece& piece) {
  const TextStyle* style = piece.GetTextStyle();
  return style == nullptr ? 0.0f : style->fontSize;
}

}  // namespace

RuleResult CPieceGapRule::Evaluate(const std::shared_ptr<CTextPiece>& piece, const std::shared_ptr<CLineItem>& line) {
  if (!piece || !line || line->pieces.empty() || !line->pieces.back()) return {false, 0};
  const CTextPiece& last = *line->pieces.back();
  const CPdfiumRect p = *piece->GetRect();
  const CPdfiumRect r = GetItemBounds(line.get());

  float factor = gapFactor_;
  if (gapFactor_ > 2.0f && gapFactor_ <= 10.0f && EndsWithChar(last.GetText(), L':')) factor = 2.0f;
  const int32_t blanks = CountTrailingBlanks(last) + CountLeadingBlanks(*piece);
  const float mean = GetMeanPieceWidth(*line);
  const float width = unitWidth_ > 0.0f ? unitWidth_ : piece->GetSpaceWidth();
  const float unit = (mean + width) * 0.5f;
  // Negative when the piece and the line overlap in x; the formula holds whichever of them is on
  // the left.
  float gap = std::fmax(r.left, p.left) - std::fmin(r.right, p.right);
  // Each blank at the joint uses up 0.66 of the allowance: a factor of 2 with one blank leaves
  // 1.34 units.
  float allowance = factor - 0.66f * static_cast<float>(blanks);

  if (allowance < 0.0f) {
    // With factor 1 and three blanks the allowance is -0.98, so at a unit of 5 the piece must
    // overlap the line by about 3.9 or be refused.
    if (gap - allowance * unit > 1.0f) return {false, 0};
    allowance = 0.0f;
    gap = 0.0f;
  }
  if (unit < 0.01f || gap < unit * allowance) {
    const float v = allowance - 1.0f - gap / unit;
    const int32_t score = ConvertRuleScore(v);
    return {true, score < 0 ? 0 : score};
  }
  // A gap beyond the allowance is penalised, not refused. With an allowance of 1, a gap of 1.1
  // units gives -0.2, which is forgiven, and 1.5 units gives -1.
  float v = 2.0f * (allowance - gap / unit);
  if (v > -0.3f) v = 0.0f;
  return {true, ConvertRuleScore(v)};
}

RuleResult CPieceBaselineRule::Evaluate(const std::shared_ptr<CTextPiece>& piece,
                                        const std::shared_ptr<CLineItem>& line) {
  if (!piece || !line) return {false, 0};
  const CPdfiumRect p = *piece->GetRect();
  const float hp = p.Height();
  const float yp = piece->GetOrigin().y;
  for (const auto& q : line->pieces) {
    if (!q) continue;
    const float hq = q->GetRect()->Height();
    float h = (hq + hp) * 0.5f;
    // Without usable heights, character widths stand in: 5 and 7 give a height of 4.
    if (std::fabs(h) <= 5e-7f) h = (q->GetCharWidth() + piece->GetCharWidth()) / 3.0f;
    if (std::fabs(yp - q->GetOrigin().y) < h * factor_) return {true, 0};
  }
  // The overlap test below is open only to a line with a single piece, when no baseline matched.
  if (line->pieces.size() != 1 || !line->pieces.front()) return {false, 0};
  const CTextPiece& q = *line->pieces.front();
  const float sq = StyleSize(q);
  const float sp = StyleSize(*piece);
  // Refuses once the larger size is at least twice the smaller: 12 against 6 fails, 12 against 7
  // passes. The test is skipped when both sizes are unset.
  if (!(sp < kUnsetSize && sq < kUnsetSize) && std::fmin(sp, sq) <= std::fabs(sq - sp)) return {false, 0};
  const CPdfiumRect qr = *q.GetRect();
  const float overlap = std::fmin(qr.top, p.top) - std::fmax(qr.bottom, p.bottom);
  if (!(overlap > 1.0f)) return {false, 0};
  // The overlap must exceed a fifth of both heights, so heights of 10 and 20 need more than 4.
  if (5.0f * overlap > hp && 5.0f * overlap > qr.Height()) return {true, 0};
  return {false, 0};
}

RuleResult CPieceSizeJumpRule::Evaluate(const std::shared_ptr<CTextPiece>& piece,
                                        const std::shared_ptr<CLineItem>& line) {
  if (!piece || !line || line->pieces.empty() || !line->pieces.back()) return {true, 0};
  const float a = StyleSize(*piece);
  const float b = StyleSize(*line->pieces.back());
  // Sizes 20 and 7 score -1 because 8 exceeds 7, while 20 and 9 stay neutral. An unset size on
  // either side is not compared.
  if (a > kUnsetSize && b > kUnsetSize && 0.4f * std::fmax(a, b) > std::fmin(a, b)) return {true, -1};
  return {true, 0};
}

}  // namespace textedit::analysis
