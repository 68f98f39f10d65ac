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
class CEditParagraph;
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
// empty. A line breaks only where a word ends (never between a word and
// the punctuation or the other font that follows it without a space).
// With `pull` clear, words of `next` are never pulled back; with `keep`
// clear, a justified line is not kept as spread but placed from `*index`
// on (the items before it keep their places). *carried, when given, is
// set when items moved between the two lines.
bool FillLine(CEditLine* line, int32_t* index, CUndoGroup* group, const CPdfiumMatrix& frame,
              const CLineExtent& extent, CEditLine* next, float firstIndent, float continuationIndent,
              bool pull = true, bool keep = true, bool* carried = nullptr);
// True when a justified line (not the paragraph's last) stands where its
// arrangement over `left` .. `right` of the frame puts its items as
// filling packs them, each within a rounding step: arranging it again
// must leave it there, or each layout would spread the line a little
// further.
bool StandsJustified(CEditLine* line, const CPdfiumMatrix& frame, float left, float right);
// Spreads the words from item `k` on of a justified line so that its ink
// ends at `end`, through the gaps after `k` only (the items before `k`
// keep their places). False when there is no such gap or the gaps would
// shrink by more than the share of them a justified line may give up (or
// more than double): the items from `k` on then just follow each other
// with the gaps they had.
bool SpreadAfter(CEditLine* line, int32_t k, const CPdfiumMatrix& frame, float end, CUndoGroup* group);
// Takes back what FitLineEnd did to the items of `line` from `k` on: the
// gaps get their widths again and the words their scale.
void RelaxFittedLine(CEditLine* line, int32_t k, const CPdfiumMatrix& frame, CUndoGroup* group);
// Keeps a line that an edit at item `k` made run past `end` on its own
// line, changing only the items from `k` on: first by the free room up
// to `room` (the items stay), then by narrowing the gaps after `k` (not
// below half a space), then by condensing the words from `k` on along
// the line (not below 88 %). The items placed anew follow each other and
// each change is recorded on the item so that RelaxFittedLine can take it
// back. True when the line now ends within the room; false when it did
// not run past `end`, or when that is not enough (then nothing changed).
bool FitLineEnd(CEditLine* line, int32_t k, const CPdfiumMatrix& frame, float end, float room, CUndoGroup* group);
// The end of the measure a ragged-right paragraph was set to, as far as
// its breaks tell: at least `end` (its widest line), and short of where
// the first word of each line would have fitted at the end of the line
// before it. The page build keeps it for a re-flow that should keep the
// paragraph's breaks.
float RaggedMeasureEnd(const CEditParagraph* paragraph, const CPdfiumMatrix& frame, float end);
// True when the first word of `next` (up to its first break) would fit
// after the last item of `line` within `extent`.
bool FitsAfter(CEditLine* line, const CEditLine* next, const CPdfiumMatrix& frame, const CLineExtent& extent);
// True when a line may break between the two neighbouring items: one of
// them is a gap or blank, or the text on either side is CJK.
bool CanBreakBetween(const CTextRun* previous, const CTextRun* item);

}  // namespace textedit
