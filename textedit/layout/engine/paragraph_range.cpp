/*
 * Turns caret pairs into character ranges and applies work to the lines and runs such a range
 * covers. Carets are put in order first, the resulting positions are checked against their
 * paragraph, and the operation then gets item and character limits for one line at a time.
 */
#include "textedit/layout/engine/paragraph_range.h"

#include <cmath>
#include <optional>
#include <utility>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

bool CaretRangeToCharRange(const CTextPosition& a, const CTextPosition& b, CTextPosition* first,
                           CTextPosition* last) {
  // Working on copies lets the outputs be the same objects as the inputs, and leaves the outputs
  // untouched when the range is empty.
  CTextPosition start = a;
  CTextPosition end = b;
  if (end.IsLess(start)) std::swap(start, end);
  if (start.IsEqual(end)) return false;
  *first = start;
  // A caret is named by the character it follows: carets at 2 and 5 of one item give characters 3
  // to 5.
  first->StepForward();
  *last = end;
  // Index -1 is a caret in front of an item's first character, so the last character lies in an
  // earlier item or, when that move fails, on an earlier line.
  if (last->charIndex == -1 && !last->MoveToPreviousElement()) last->MoveToPreviousLineItem();
  return true;
}

void WalkLineRange(const CEditParagraph* paragraph, const CTextPosition& first, const CTextPosition& last,
                   const LineRangeOperation& operation) {
  // Both checks run before the first call, so a bad position throws with no line changed.
  first.CheckValid(paragraph);
  last.CheckValid(paragraph);
  if (last.IsLess(first)) return;
  if (first.lineIndex == last.lineIndex) {
    operation(first.line, first.lineIndex, first.itemIndex, first.charIndex, last.itemIndex, last.charIndex);
    return;
  }
  operation(last.line, last.lineIndex, 0, 0, last.itemIndex, last.charIndex);
  for (int32_t i = last.lineIndex - 1; i > first.lineIndex; --i) {
    operation(paragraph->lines[static_cast<size_t>(i)].get(), i, 0, 0, -1, -1);
  }
  operation(first.line, first.lineIndex, first.itemIndex, first.charIndex, -1, -1);
}

bool IsPositionRangeLess(const CTextPosition& startA, const CTextPosition& endA, const CTextPosition& startB,
                         const CTextPosition& endB) {
  if (startA.IsLess(startB)) return true;
  // Only equal starts get past this test, which keeps the order strict: 3..5 comes before 3..8,
  // and both before 4..4.
  if (startB.IsLess(startA)) return false;
  return endA.IsLess(endB);
}

void ApplyRunDecoration(CEditLine* line, uint32_t kind, CUndoGroup* group, int32_t firstItem, int32_t firstChar,
                        int32_t lastItem, int32_t lastChar) {
  // The range test makes the cast to DecorationOperation valid.
  if (kind < 1 || kind > 4 || firstItem < 0) return;
  const auto operation = static_cast<DecorationOperation>(kind);
  ForEachRunInRange(line, group, static_cast<uint32_t>(firstItem), firstChar,
                    lastItem < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(lastItem), lastChar,
                    [operation](CTextRun* run, int32_t first, int32_t last, CUndoGroup* g, CEditLine* l, int32_t index) {
                      // Runs that are not words are passed over and keep their decoration.
                      if (run->IsWord()) SetRunDecoration(run, first, last, operation, g, l, index);
                    });
}

}  // namespace textedit
