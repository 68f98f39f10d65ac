// The paragraph re-flow every text edit ends with: lines refilled from
// the edited place, the last line spilling into new lines, emptied lines
// removed, lines stacked and the bounds recorded; and the arrangement of
// lines by layout kind.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/layout_kind_command.h"
#include "textedit/layout/line_arrangement.h"
#include "textedit/layout/line_filling.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/paragraph_field_commands.h"
#include "textedit/layout/text_position.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

// Stands in when a paragraph has no line direction. StackLines falls back to the same three
// vectors; if the two differed, the first line and the lines below it would be moved along
// different directions.
const CDirectionVectors kHorizontal{{1, 0}, {1, 0}, {0, 1}};

CLineExtent ExtentOf(const CPdfiumRect& bounds) { return {bounds.left, bounds.right}; }

// Exact comparison without tolerance, so even a rounding difference counts as a change and is
// recorded for undo.
bool SameRect(const CPdfiumRect& a, const CPdfiumRect& b) {
  return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

// The paragraph's bounds set from `rect` (its vertical extent too when
// `vertical`), recorded only when that changes them.
void SetBoundsWhenChanged(CEditParagraph* paragraph, const CPdfiumRect& rect, CUndoGroup* group, bool vertical) {
  const CPdfiumRect& b = paragraph->bounds;
  const CPdfiumRect next =
      CPdfiumRect::FromLRBT(rect.left, rect.right, vertical ? rect.bottom : b.bottom, vertical ? rect.top : b.top);
  if (!SameRect(next, b)) paragraph->SetBoundsFromRect(rect, group, vertical);
}

CPdfiumMatrix OwnFrame(const CEditParagraph* paragraph) {
  const CBaseLineDirection* direction = paragraph->GetLineDirection();
  return MakeDirectionTransform(direction ? direction->vectors : kHorizontal);
}

}  // namespace

void CEditParagraph::ArrangeLinesFrom(const CTextPosition& start, uint32_t kind, const BoxProvider& provider,
                                      const CPdfiumMatrix& frame, CUndoGroup* group) {
  for (size_t i = static_cast<size_t>(std::max(start.lineIndex, 0)); i < lines.size(); ++i) {
    CEditLine* line = lines[i].get();
    if (!line) continue;
    if (!provider) throw std::bad_function_call();
    const CPdfiumRect target = provider(line, static_cast<int32_t>(i));
    const uint32_t lineKind = kind == 4 && i + 1 == lines.size() ? 1u : kind;
    ArrangeLine(line, frame, lineKind, target, group);
  }
  if (layoutKind != kind) {
    RecordCommand(group, std::make_unique<CSetLayoutKindCommand>(ModelReferenceOf(this), this, kind));
    UpdateBounds(group);
  }
}

int32_t CEditParagraph::SetLayoutKind(uint32_t kind, const BoxProvider& provider, const CPdfiumMatrix& frame,
                                      CUndoGroup* group) {
  CTextPosition first;
  if (layoutKind != kind) {
    ArrangeLinesFrom(first, kind, provider, frame, group);
    return 1;
  }
  // The stored kind already matches, but the lines may no longer lie that way, so the kind is
  // computed from them and only a mismatch leads to a new arrangement.
  const uint32_t computed = ComputeLayoutKind(frame);
  if (computed == layoutKind) return 1;
  // Storing the computed kind first makes layoutKind differ from a requested kind the lines do not
  // show, so ArrangeLinesFrom records the requested kind again and updates the bounds.
  RecordCommand(group, std::make_unique<CSetLayoutKindCommand>(ModelReferenceOf(this), this, computed));
  ArrangeLinesFrom(first, kind, provider, frame, group);
  return 1;
}

void CEditParagraph::FillToNewLines(int32_t i, int32_t k, CUndoGroup* group, const CPdfiumMatrix& frame, float a,
                                    float b) {
  if (i < 0 || static_cast<size_t>(i) >= lines.size()) return;
  const CLineExtent extent = ExtentOf(bounds);
  while (static_cast<size_t>(i) + 1 < lines.size()) {
    // A true result ends the whole refill; a false one goes on with the next line from its first
    // item.
    if (FillLine(lines[static_cast<size_t>(i)].get(), &k, group, frame, extent,
                 lines[static_cast<size_t>(i) + 1].get(), i == 0 ? a : b, b)) {
      return;
    }
    ++i;
    k = 0;
  }
  // Every pass moves at least the overflow of one line; a line cannot
  // spill more often than the paragraph has items.
  size_t items = 0;
  for (const auto& line : lines) items += line->items.size();
  bool firstPass = true;
  for (size_t pass = 0; pass <= items; ++pass) {
    CEditLine* last = lines[static_cast<size_t>(i)].get();
    auto next = std::make_unique<CEditLine>(this);
    const float kept = last->offsetToNext;
    // The last line gets a provisional offset for FillLine to work with. Offsets and spaceBefore
    // mirror each other: an offset of -4 gives the new line a spaceBefore of 4, and if that line
    // spills in turn it starts from -4 again, unless IsLineValueNegative holds for it.
    last->offsetToNext = IsLineValueNegative(last) ? 0.0f : -last->spaceBefore;
    FillLine(last, &k, group, frame, extent, next.get(), i == 0 && firstPass ? a : b, b);
    const float spaced = last->offsetToNext;
    // The old value goes back before any command is built, so the change happens only through the
    // undo record, and a last line that spills nothing keeps the offset it had.
    last->offsetToNext = kept;
    if (next->items.empty()) return;
    RecordCommand(group, std::make_unique<CSetLineOffsetToNextCommand>(last, spaced));
    next->spaceBefore = -last->offsetToNext;
    // The command takes ownership of the line. It must be in `lines` at once, because the next
    // pass reads it at the raised index.
    RecordCommand(group, std::make_unique<CInsertLineCommand>(this, std::move(next), static_cast<uint32_t>(i) + 1));
    ++i;
    k = 0;
    firstPass = false;
  }
}

void CEditParagraph::RefillLines(const CTextPosition& p, const CPdfiumMatrix& frame, CUndoGroup* group) {
  const float first = firstLineIndent;
  const float left = leftIndent;
  // Indents relative to the smaller of the two, which GetContentBox has already taken off the left
  // edge. First 30 and left 10 give a = 20, b = 0; first 10 and left 30 give a = 0, b = 20.
  const float a = left > first ? 0.0f : first - left;
  const float b = first < left ? left - first : 0.0f;
  const size_t n = lines.size();
  if (n == 0) return;
  if (n == 1) {
    // Returning here keeps a lone empty line, which RemoveEmptyLines below would otherwise delete.
    if (lines[0]->items.empty()) return;
    FillToNewLines(0, p.itemIndex, group, frame, a, b);
  } else {
    const CLineExtent extent = ExtentOf(bounds);
    int32_t k = p.itemIndex;
    size_t i = static_cast<size_t>(std::max(p.lineIndex, 0));
    size_t m = i;
    bool ended = false;
    while (i + 1 < n && !ended) {
      size_t j = i + 1;
      // While FillLine returns true, line i stays and is paired with the line after the last one
      // tried; false moves on to line i + 1. Indexing up to `n` relies on emptied lines staying in
      // place until RemoveEmptyLines.
      while (FillLine(lines[i].get(), &k, group, frame, extent, lines[j].get(), i == 0 ? a : b, b)) {
        if (++j >= n) {
          ended = true;
          break;
        }
      }
      k = 1;
      ++i;
    }
    m = i;
    if (m < lines.size() && !lines[m]->items.empty()) {
      FillToNewLines(static_cast<int32_t>(m), k, group, frame, a, b);
    }
  }
  // The order matters: empty lines go first so that lines[0] has content, that line is moved to
  // the top of the bounds, StackLines places the others below it, and only then are the bounds
  // taken from the result.
  RemoveEmptyLines(group);
  if (!lines.empty()) {
    const float top = GetElementBounds(lines[0].get()).top;
    if (std::fabs(top - bounds.top) >= kLayoutMoveTolerance) {
      const CBaseLineDirection* direction = GetLineDirection();
      const CPdfiumPoint down = GetDownVector(direction ? direction->vectors : kHorizontal, frame);
      const float d = top - bounds.top;
      // For horizontal text down is (0, -1): a line top at 710 under bounds.top 700 gives d = 10
      // and a shift of -10 in y.
      TransformLine(lines[0].get(), CPdfiumMatrix(1, 0, 0, 1, down.x * d, down.y * d), group);
    }
  }
  StackLines(frame, group);
  SetBoundsWhenChanged(this, ComputeBounds(), group, true);
}

void CEditParagraph::RefillInBox(const CTextPosition& p, const CPdfiumMatrix& frame, const CPdfiumRect& rect,
                                 CUndoGroup* group) {
  // Only the horizontal extent changes, and before the refill, because RefillLines takes its width
  // from the bounds; bounds.top stays as the anchor for the first line.
  SetBoundsWhenChanged(this, GetContentBox(rect), group, false);
  RefillLines(p, frame, group);
}

void CEditParagraph::RefillAll(const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (lines.empty() || (lines.size() == 1 && lines[0]->items.empty())) return;
  CTextPosition start;
  start.Resolve(this);
  start.StepForward();
  RefillLines(start, frame, group);
}

void CEditParagraph::RefillAllInBox(const CPdfiumMatrix& frame, const CPdfiumRect& rect, CUndoGroup* group) {
  // Recorded even when RefillAll then returns early for a paragraph without content.
  SetBoundsWhenChanged(this, GetContentBox(rect), group, false);
  RefillAll(frame, group);
}

void CEditParagraph::RefillAllInOwnFrame(const CPdfiumRect& rect, CUndoGroup* group) {
  RefillAllInBox(OwnFrame(this), rect, group);
}

void ApplyLineDirectionEdit(CEditParagraph* paragraph, const CTextPosition& p, const CPdfiumRect& rect,
                            CUndoGroup* group) {
  // Lines before `p` are not refilled, but they are still restacked with the rest.
  paragraph->RefillInBox(p, OwnFrame(paragraph), rect, group);
}

}  // namespace textedit
