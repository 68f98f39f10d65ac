// The paragraph's text over a range, its format values and its recorded
// geometry and spacing edits.

#include <algorithm>
#include <cmath>

#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/paragraph_field_commands.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/paragraph_range.h"
#include "textedit/layout/segment_geometry.h"
#include "textedit/layout/space_text.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

// Reads a paragraph's text between two carets and records changes to its indents, spacing and
// bounds as commands in an undo group. GetText turns the carets into an inclusive character range
// and collects the pieces that WalkLineRange delivers from the last line to the first. The setters
// leave the fields to the recorded commands; CopyFormat and the filling in of missing bounds in
// TransformParagraphRuns write fields directly instead. The constant below caps how many spaces
// one non-word item can contribute.
constexpr int32_t kMaxSpaceItemText = 256;

// The text of one line call: its items from the first to the last, the
// first from its character fc, the last up to its character lc.
std::wstring LineCallText(const CEditLine* line, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
  const int32_t n = static_cast<int32_t>(line->items.size());
  if (n == 0) return {};
  // A negative li stands for the rest of the line, and an index past the end is cut back to the
  // last item.
  const int32_t last = li < 0 ? n - 1 : std::min(li, n - 1);
  std::wstring text;
  for (int32_t k = std::max(fi, 0); k <= last; ++k) {
    // Only the end items are cut by characters. With fi = 1, fc = 2, li = 3, lc = 4, item 1 is
    // read from character 2, item 2 whole, and item 3 from 0 to 4.
    const int32_t f = k == fi ? fc : 0;
    const int32_t l = k == last ? (li < 0 ? -1 : lc) : -1;
    text += GetElementText(line, k, f, l).ToStdWString();
  }
  return text;
}

}  // namespace

CPdfiumWideString GetElementText(const CEditLine* line, int32_t k, int32_t f, int32_t l) {
  CPdfiumWideString out;
  if (!line || k < 0 || static_cast<size_t>(k) >= line->items.size()) return out;
  const CTextRun* item = line->items[static_cast<size_t>(k)].get();
  if (item->IsWord()) {
    item->GetTextRange(&out, std::max(f, 0), l);
    return out;
  }
  // An item that is not a word yields spaces only, and f and l play no part in it. The count is
  // held between 0 and 256, so 300 gives 256 spaces and a negative count gives none.
  const int32_t n = std::min(GetNonTextItemCharCount(line, item, k), kMaxSpaceItemText);
  return CPdfiumWideString(std::wstring(static_cast<size_t>(std::max(n, 0)), L' '));
}

CPdfiumWideString CEditParagraph::GetText(const CTextPosition& a, const CTextPosition& b) const {
  CTextPosition first, last;
  if (!CaretRangeToCharRange(a, b, &first, &last)) return {};
  // The conversion can leave last before first when no character lies between the carets, so the
  // order is tested again here.
  if (!first.IsValid(this) || !last.IsValid(this) || last.IsLess(first)) return {};
  const CTextEditPage* model = GetParagraphModel(this);
  const std::wstring separator = model ? model->GetLineSeparator().ToStdWString() : std::wstring(L"\n");
  std::wstring text;
  WalkLineRange(this, first, last, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    // Lines arrive last first, so each piece goes in front of the text gathered so far. For lines
    // "ab" and "cd" the text is "cd" first, then "ab", the separator and "cd".
    std::wstring piece = LineCallText(line, fi, fc, li, lc);
    if (!text.empty()) piece += separator;
    text = piece + text;
  });
  return CPdfiumWideString(text);
}

// Each mask bit selects one value, and the arguments do not follow the bit order: 0x1000 takes q,
// 0x2000 takes p and 0x4000 takes r. A mask of 0x3000 records q as first line indent, then p as
// left indent, and ignores r.
void CEditParagraph::SetFormatValues(uint32_t mask, CUndoGroup* group, float p, float q, float r) {
  if ((mask & 0x7000u) == 0) return;
  if (mask & 0x1000u) RecordCommand(group, std::make_unique<CSetFirstLineIndentCommand>(this, q));
  if (mask & 0x2000u) RecordCommand(group, std::make_unique<CSetLeftIndentCommand>(this, p));
  if (mask & 0x4000u) RecordCommand(group, std::make_unique<CSetRightIndentCommand>(this, r));
}

void TransformParagraphRuns(CEditParagraph* paragraph, const CPdfiumMatrix& pageMatrix,
                            const CPdfiumMatrix& frameChange, CUndoGroup* group) {
  for (size_t i = paragraph->lines.size(); i-- > 0;) {
    TransformLineRuns(paragraph->lines[i].get(), pageMatrix, frameChange, group);
  }
  // Missing bounds are stored without a command; only the mapped rectangle below is recorded.
  if (!IsRectValid(paragraph->bounds)) paragraph->bounds = paragraph->ComputeBounds();
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(paragraph, frameChange.TransformRect(paragraph->bounds)));
}

void CEditParagraph::Transform(const CPdfiumMatrix& pageMatrix, CUndoGroup* group) {
  const CBaseLineDirection* direction = GetLineDirection();
  CDirectionVectors vectors = direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}};
  // This frame has to be built before the next call, which changes the vectors in place. They are
  // a local copy, so the line direction itself is not touched here.
  const CPdfiumMatrix frame = MakeDirectionTransform(vectors);
  TransformDirectionVectors(&vectors, pageMatrix);
  const CPdfiumMatrix moved = MakeDirectionTransform(vectors);
  TransformParagraphRuns(this, pageMatrix, RebaseTransform(frame, pageMatrix, moved), group);
}

void CEditParagraph::SetBoundsMinWidth(const CPdfiumRect& rect, CUndoGroup* group, float width) {
  CPdfiumRect next = rect;
  // The left edge stays and the right one moves out: left 10, right 14 and width 12 give right 22.
  if (rect.right - rect.left < width) next.right = rect.left + width;
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(this, next));
}

// The minimum width is the largest font size among the paragraph's segments, and 0 when there are
// none.
void CEditParagraph::FitBoundsToFontSize(const CPdfiumRect& rect, CUndoGroup* group) {
  float width = 0.0f;
  for (const auto& line : lines) {
    for (const auto& item : line->items) {
      for (const CTextRunSegment& segment : item->Segments()) width = std::max(width, GetSegmentFontSize(segment));
    }
  }
  SetBoundsMinWidth(rect, group, width);
}

void CEditParagraph::UpdateBounds(CUndoGroup* group) {
  CPdfiumRect next;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CPdfiumRect box = GetElementBounds(lines[i].get());
    // The first box is taken as it is; uniting it with the default rectangle would draw that
    // rectangle's edges into the result. Without lines the default rectangle is recorded.
    if (i == 0) {
      next = box;
    } else {
      next.left = std::fmin(next.left, box.left);
      next.right = std::fmax(next.right, box.right);
      next.bottom = std::fmin(next.bottom, box.bottom);
      next.top = std::fmax(next.top, box.top);
    }
  }
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(this, next));
}

void CEditParagraph::SetBoundsFromRect(const CPdfiumRect& rect, CUndoGroup* group, bool vertical) {
  // Left and right are taken from rect in both cases; bottom and top keep their present values
  // unless vertical is set.
  const CPdfiumRect next = CPdfiumRect::FromLRBT(rect.left, rect.right, vertical ? rect.bottom : bounds.bottom,
                                                 vertical ? rect.top : bounds.top);
  RecordCommand(group, std::make_unique<CSetRectFieldCommand>(this, next));
}

void CEditParagraph::SetSpacing(CUndoGroup* group, float before, float toNext) {
  RecordCommand(group, std::make_unique<CSetFloatFieldCommand>(this, CSetFloatFieldCommand::kSpaceBefore, before));
  RecordCommand(group, std::make_unique<CSetFloatFieldCommand>(this, CSetFloatFieldCommand::kOffsetToNext, toNext));
}

void CEditParagraph::MaterializeSpaceItems(CUndoGroup* group) {
  // The namespace is spelled out because the member of the same name hides the free function.
  for (size_t i = 0; i < lines.size(); ++i) textedit::MaterializeSpaceItems(lines[i].get(), group);
}

// Copies plain values with no undo record. A layoutKind of 0 is copied too, and GetLayoutKind then
// works the kind out from this paragraph's own lines.
void CEditParagraph::CopyFormat(const CEditParagraph& source) {
  layoutKind = source.layoutKind;
  spaceBefore = source.spaceBefore;
  offsetToNext = source.offsetToNext;
  firstLineIndent = source.firstLineIndent;
  leftIndent = source.leftIndent;
  rightIndent = source.rightIndent;
}

bool CEditParagraph::IsEmpty() const {
  for (const auto& line : lines) {
    for (const auto& item : line->items) {
      // A word without characters and a gap without width count as nothing, so a paragraph holding
      // only these is still empty.
      if (item->IsWord() ? item->GetCharCount() > 0 : item->width > 0.0f) return false;
    }
  }
  return true;
}

}  // namespace textedit
