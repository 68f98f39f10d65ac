#pragma once

// Carets at a page point: the page model, one direction record, one block
// or one paragraph picks the child that holds the point or else the
// nearest one, down to the line, the item and the character, and the
// side of the character the point lies on. Every test runs in the
// direction record's frame. The results keep the empty values where
// nothing was found (callers test them with IsValid).

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/engine/text_cursor.h"

namespace textedit {

class CBaseBlock;
class CBaseLineDirection;
class CEditParagraph;
class CTextEditPage;

// The block under the point when the block hit test finds one, else the
// caret nearest to the point over all direction records.
CTextCursor PositionAtPointOnPage(CTextEditPage* page, const CPdfiumPoint& point);
// The block holding the point or the nearest one (straight-line
// distance), then its paragraph as in PositionAtPointInBlock.
CTextCursor PositionAtPointInDirection(CBaseLineDirection* direction, const CPdfiumPoint& point);
// The paragraph holding the point or the vertically nearest one.
CTextCursor PositionAtPointInBlock(CBaseBlock* block, const CPdfiumPoint& point);
// Fills the line, item and character of `cursor` (whose paragraph fields
// the caller set) from `framePoint`, the point in the frame `frame` of the
// paragraph's direction.
void PositionAtPointInParagraph(CTextCursor* cursor, const CPdfiumPoint& framePoint, CEditParagraph* paragraph,
                                const CPdfiumMatrix& frame);

}  // namespace textedit
