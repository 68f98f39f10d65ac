#pragma once

// Filling one line of a paragraph after an edit: its items are placed one
// after another from the line's start, an item that does not fit into the
// available extent moves with everything after it to the front of the
// next line, and when everything fits the next line's items are pulled
// up. All moves are recorded in the edit's undo group; the caller walks a
// paragraph's lines from the first changed one until a call reports the
// next line empty.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"

namespace textedit {

class CEditLine;
class CTextRun;
class CUndoGroup;

// The available extent along the reading direction, in frame units.
struct CLineExtent {
  float start = 0.0f;
  float end = 0.0f;
};

// The page point where the item's origin goes so that its ink starts at
// the extent's start.
CPdfiumPoint GetItemLineStart(const CTextRun* item, const CPdfiumMatrix& frame, const CLineExtent& extent);
// The page point where item `i` of the line starts after item i - 1.
CPdfiumPoint GetNextItemPoint(const CEditLine* line, int32_t i, const CTextRun* previous);

// Places the items of `line` from `*index` on within `extent` of `frame`;
// overflow goes to the front of `next` (may be null: then nothing is
// carried). `*index` ends at the item reached. True when `next` is left
// empty.
bool FillLine(CEditLine* line, int32_t* index, CUndoGroup* group, const CPdfiumMatrix& frame,
              const CLineExtent& extent, CEditLine* next, float firstIndent, float continuationIndent);

}  // namespace textedit
