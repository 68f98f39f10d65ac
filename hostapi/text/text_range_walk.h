#pragma once

// The engine side of the text-range geometry: checking that two carets
// name places of one page model, walking the blocks between them across
// direction records, and the quads, text and decoration lines of that
// walk; the start and end of a page's text, and the caret a hit test
// gives within a tolerance of its line. The checks run before the engine
// is called, since the engine's own checks stop the call with an error.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "api/public/pdf_quad_list.h"
#include "api/public/pdf_text_range_geometry.h"
#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/engine/text_cursor.h"

namespace textedit {

class CBaseBlock;
class CPagePosition;
class CTextEditPage;

// Whether the cursor names a place of its page model: model, direction
// record of that model, block of that record at its index, and a
// paragraph, line and item of that block.
bool IsCursorOfModel(const CTextCursor& cursor);

// One block's part of a range: the block, its first and its end caret.
using RangeBlockVisit = std::function<void(CBaseBlock*, const CPagePosition&, const CPagePosition&)>;
// Orders a and b and hands every block part between them to `visit`, in
// model order. 0 on success; 0x80070057 when either cursor is not a place
// of its model or the two belong to different models.
uint32_t WalkTextRange(const CTextCursor& a, const CTextCursor& b, const RangeBlockVisit& visit);

// The selection quads of the range on the page, in reading order.
uint32_t CollectRangeQuads(const CTextCursor& a, const CTextCursor& b, std::vector<PdfQuad>* quads);
// The text of the range: the blocks' parts in order, the model's line
// separator put before each part once some text is gathered.
uint32_t CollectRangeText(const CTextCursor& a, const CTextCursor& b, std::wstring* text);
// The underlines (or strike-out lines) of the range.
uint32_t CollectRangeDecorations(const CTextCursor& a, const CTextCursor& b, bool underline,
                                 std::vector<PdfDecorationSegment>* segments);

// The first caret of the first block of the first direction record with
// blocks, and the caret after the last character of the last block of the
// last such record. False when the model has no block.
bool GetTextStartAndEnd(CTextEditPage* model, CTextCursor* start, CTextCursor* end);

// The two carets of a selection dragged from p1 to p2: the caret nearest
// to p1 among the blocks of the first caret's direction record (else that
// first caret), and the caret nearest to p2 among the blocks of the
// first's record. 0x80131501 when the model has no text or no caret lies
// near p2.
uint32_t GetCaretsBetweenPoints(CTextEditPage* model, const CPdfiumPoint& p1, const CPdfiumPoint& p2,
                                CTextCursor* a, CTextCursor* b);

// The caret nearest to the point in the block a hit test with `tolerance`
// finds, when the point lies within |tolerance| of the box of the caret's
// line; false otherwise.
bool HitTestCaret(CTextEditPage* model, const CPdfiumPoint& point, float tolerance, CTextCursor* out);

}  // namespace textedit
