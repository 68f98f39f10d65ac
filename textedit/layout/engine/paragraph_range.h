#pragma once

// Ranges inside one paragraph: turning two carets into the first and the
// last character of a range, walking the lines a character range touches
// (last line first, so that edits do not shift what is still to come),
// and the geometry records the range queries append to.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/engine/text_position.h"

namespace textedit {

class CEditLine;
class CEditParagraph;
class CUndoGroup;

// The corners (left, bottom), (left, top), (right, top), (right, bottom)
// of a frame rectangle, on the page.
struct CSelectionQuad {
  CPdfiumPoint points[4];
};

// A decoration line on the page: from (x0, y0) to (x1, y1), and its width.
struct CDecorationLine {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  float thickness = 0.0f;
};

// One call of a per-line operation: (line, line index, first item, first
// character, last item, last character). (0, 0) as first means from the
// line's start; (-1, -1) as last means to the line's end.
using LineRangeOperation = std::function<void(CEditLine*, int32_t, int32_t, int32_t, int32_t, int32_t)>;

// The first and last characters between carets a and b (either order):
// the character after the earlier caret, and the character before the
// later one. False for equal carets (an empty range).
bool CaretRangeToCharRange(const CTextPosition& a, const CTextPosition& b, CTextPosition* first,
                           CTextPosition* last);
// Checks both positions against the paragraph (CTextEditError when one
// fails) and calls `operation` for each line from `first` to `last`, the
// last line first; nothing when last lies before first.
void WalkLineRange(const CEditParagraph* paragraph, const CTextPosition& first, const CTextPosition& last,
                   const LineRangeOperation& operation);
// The order of position ranges: by start, then by end.
bool IsPositionRangeLess(const CTextPosition& startA, const CTextPosition& endA, const CTextPosition& startB,
                         const CTextPosition& endB);

// Sets (kind 1), clears (2) the underline or sets (3), clears (4) the
// strike-through of the characters of items firstItem..lastItem of the
// line, recorded.
void ApplyRunDecoration(CEditLine* line, uint32_t kind, CUndoGroup* group, int32_t firstItem, int32_t firstChar,
                        int32_t lastItem, int32_t lastChar);

}  // namespace textedit
