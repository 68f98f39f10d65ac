#pragma once

// Two line edits that move items rather than measure them: ArrangeLine
// moves a line's items inside a target box (start, end, centre or
// distributed), and SplitLine cuts a line in two at a character, the new
// line inserted after it. Both record every change in the edit's undo
// group and leave the line's cached bounds current.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace textedit {

class CEditLine;
class CUndoGroup;

// Kinds of ArrangeLine.
enum class LineArrangement : uint32_t { kStart = 1, kEnd = 2, kCentre = 3, kDistribute = 4 };

// Moves the line's items along the frame's x axis so that its content
// starts at target.left (1), ends at target.right (2), is centred (3) or
// has each item's start mapped proportionally onto the target (4). Any
// other kind moves nothing; the line's bounds are refreshed in every case
// with items. Nothing for a line without items, owner or direction.
void ArrangeLine(CEditLine* line, const CPdfiumMatrix& frame, uint32_t kind, const CPdfiumRect& target,
                 CUndoGroup* group);

// Cuts the line before character `charIndex` of item `itemIndex` (0, 0:
// before everything); the new line is inserted after line `lineIndex` of
// the paragraph and returned. A line left without words and the new line
// get an anchor run styled after the nearest text. Null when the line has
// no paragraph or the indices name no place in it.
CEditLine* SplitLine(CEditLine* line, int32_t itemIndex, int32_t charIndex, int32_t lineIndex, CUndoGroup* group);

}  // namespace textedit
