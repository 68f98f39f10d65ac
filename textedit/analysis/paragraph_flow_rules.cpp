/*
 * Decides line by line whether a paragraph goes on, by comparing line edges with the frame and
 * asking whether the next word would still have fitted. The paragraph rule keeps its progress in
 * the shared line cursor: the first accepted pair sets the pitch and clears the first-line flag,
 * and later pairs are measured against that pitch. Lines therefore have to be evaluated in order.
 * The indented-line rule only compares the three loaded lines with the frame.
 */
#include "textedit/analysis/paragraph_flow_rules.h"

#include <cmath>
#include <string>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_pair_rules.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/pass_records.h"
#include "textedit/analysis/run_element.h"

namespace textedit::analysis {

namespace {

// Run elements starting with one of these join their neighbour into one
// word.
bool StartsWithJoiner(const std::wstring& text) {
  if (text.empty()) return false;
  return std::wstring_view(L"-/()[]{}").find(text.front()) != std::wstring_view::npos;
}

float RunWidth(const CRunElement& run) {
  const CPdfiumRect* rect = run.GetRect();
  return rect != nullptr ? rect->Width() : 0.0f;
}

}  // namespace

// Example with a ending at 400, size 10 and edge 500: the distance of 100 is not under 40, so b's
// first word decides. A width of 110 passes the edge and 85 ends within 20 of it, so both mean a
// soft break; 70 ends at 470, which means the word would have fitted.
bool IsSoftLineBreak(float edge, const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) {
  const float right = GetItemBounds(a).right;
  const float size = GetItemSize(a);
  if (std::fabs(right - edge) < 4.0f * size) return true;
  const CLineItem* line = AsLineItem(b);
  if (line == nullptr || line->runs.empty()) return false;
  const auto& runs = line->runs;
  float w = runs.front() ? RunWidth(*runs.front()) : 0.0f;
  bool joined = runs.front() && StartsWithJoiner(runs.front()->GetText());
  // Here joined tells whether the run before i starts with a joiner. The walk stops at the first
  // neighbouring pair in which neither run does, or at a null run.
  for (size_t i = 1; i < runs.size(); ++i) {
    if (!runs[i]) break;
    if (joined) w += RunWidth(*runs[i]);
    const bool c = StartsWithJoiner(runs[i]->GetText());
    if (!joined && !c) break;
    joined = c;
  }
  return edge <= right + w || std::fabs(right + w - edge) < 2.0f * size;
}

bool IsSoftBreakOnBothSides(const CPdfiumRect& frame, const std::shared_ptr<CAnalysisItem>& current,
                            const std::shared_ptr<CAnalysisItem>& previous, const std::shared_ptr<CAnalysisItem>& next) {
  return IsSoftLineBreak(frame.right, previous, current) && IsSoftLineBreak(frame.right, current, next);
}

bool AreLinesCentred(const CPdfiumRect& frame, const std::shared_ptr<CAnalysisItem>& current,
                     const std::shared_ptr<CAnalysisItem>& previous) {
  const float t = 0.5f * GetItemSize(previous);
  const float centre = (frame.left + frame.right) * 0.5f;
  const CPdfiumRect bp = GetItemBounds(previous);
  const CPdfiumRect bc = GetItemBounds(current);
  return std::fabs(centre - (bp.left + bp.right) * 0.5f) < t && std::fabs(centre - (bc.left + bc.right) * 0.5f) < t;
}

// The wide tolerance serves the first pair of a group, whose left edges may differ more; every
// later pair has to meet the narrow one.
CParagraphFlowRule::CParagraphFlowRule(const CPdfiumMatrix& transform)
    : CLineFlowRule(transform),
      narrowLeft_(std::make_shared<CEdgeAlignmentRule>(transform, kAlignLeft, 1.0f)),
      wideLeft_(std::make_shared<CEdgeAlignmentRule>(transform, kAlignLeft, 8.0f)) {}

RuleResult CParagraphFlowRule::Evaluate(const std::shared_ptr<CAnalysisItem>& current,
                                        const std::shared_ptr<CLineGroup>& open) {
  LineCursor* k = GetCursor();
  if (k == nullptr || !LoadLines(current)) return {false, 0};
  const auto& c = GetCurrentLine();
  const auto& p = GetPreviousLine();
  const auto& n = GetNextLine();
  const CPdfiumRect f = k->frame;
  const CPdfiumRect bc = GetItemBounds(c);
  const CPdfiumRect bp = GetItemBounds(p);
  // Cleared first so that the verdict on an earlier line cannot linger through an early return.
  k->state = 0;

  const float h = (GetItemSize(c) + GetItemSize(p)) * 0.5f;
  // Both lines reach both frame edges within their mean size, and a line sticking out passes too.
  // This accepts at once, leaving state at 0 and the pitch and first-line flag as they were.
  if (bc.left - f.left < h && bp.left - f.left < h && f.right - bc.right < h && f.right - bp.right < h) {
    return {true, 0};
  }

  bool paragraphEnd = false;
  if (k->firstLine) {
    // No pitch has been recorded for this group yet, so there is nothing to contradict.
    k->pitchMatch = true;
    if (IsSoftBreakOnBothSides(f, c, p, n) && wideLeft_->Evaluate(c, p).applies) {
      k->state = 2;
    } else {
      // State 3 still ends in a refusal at the final test below; a centred pair is reported
      // through the cursor alone.
      k->state = AreLinesCentred(f, c, p) ? 3 : 0;
    }
    if (k->state == 0) {
      // The current line can still close a two-line paragraph, provided the previous line broke
      // softly into it and their left edges roughly agree.
      if (!IsSoftLineBreak(f.right, p, c) || !wideLeft_->Evaluate(c, p).applies) return {false, 0};
      paragraphEnd = true;
    }
  } else {
    // The pitch may differ by less than half the previous line's height: with a pitch of 14 and a
    // height of 12, distances between 8 and 20 match.
    k->pitchMatch = std::fabs(std::fabs(bp.top - bc.top) - k->linePitch) < 0.5f * bp.Height();
    if (!narrowLeft_->Evaluate(c, p).applies) {
      k->state = 0;
      return {false, 0};
    }
    const CPdfiumRect groupBounds = open ? open->GetBounds() : CPdfiumRect();
    // Measured against the right edge of the open group, not of the frame, so a group narrower
    // than the frame is judged by its own width.
    if (IsSoftLineBreak(groupBounds.right, c, n)) {
      k->state = 2;
    } else {
      paragraphEnd = true;
    }
  }

  if (paragraphEnd) {
    // The shorter last line of a paragraph at the paragraph's pitch.
    if (k->pitchMatch && bp.right > bc.right) {
      k->state = 2;
      k->paragraphEnd = true;
      return {true, 0};
    }
    return {false, 0};
  }

  if (k->state != 2 || !k->pitchMatch) return {false, 0};
  // Later calls now take the pitch branch. The pitch is renewed with each pair accepted here, so
  // it follows gradual changes in spacing.
  k->firstLine = false;
  k->linePitch = std::fabs(bp.top - bc.top);
  return {true, 0};
}

RuleResult CIndentedLineRule::Evaluate(const std::shared_ptr<CAnalysisItem>& current,
                                       const std::shared_ptr<CLineGroup>&) {
  if (!LoadLines(current) || !GetNextLine()) return {false, 0};
  const CPdfiumRect f = GetCursor()->frame;
  const CPdfiumRect bc = GetItemBounds(GetCurrentLine());
  const CPdfiumRect bp = GetItemBounds(GetPreviousLine());
  const CPdfiumRect bn = GetItemBounds(GetNextLine());
  const float sc = GetItemSize(GetCurrentLine());
  const float sp = GetItemSize(GetPreviousLine());
  const float sn = GetItemSize(GetNextLine());
  if (!(bp.left - f.left < sp && f.right - bp.right < sp)) return {false, 0};
  if (!(bn.left - f.left < sn && f.right - bn.right < sn)) return {false, 0};
  const float d = bc.left - f.left;
  // With an indent of 2 and a size of 10, the left offset must lie strictly between 10 and 30.
  if (!((indent_ - 1.0f) * sc < d && d < (indent_ + 1.0f) * sc)) return {false, 0};
  if (!(f.right - bc.right < sc)) return {false, 0};
  return {true, 0};
}

}  // namespace textedit::analysis
