#pragma once

// Breaking a paragraph's line at a caret, as a typed line break does: the
// text after the caret moves to a new line one line step lower at the
// paragraph's left edge and the later lines move down by the same step;
// at the paragraph's end an empty line with an empty, styled text object
// is added instead. And the caret's page point, which the cursor's caret
// metrics share.

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/engine/text_position.h"

namespace textedit {

class CEditParagraph;
class CUndoGroup;

// The page point of the caret: after character charIndex of a word (its
// first character's origin for -1), the caret's place in a space item, or
// the start of the line's bounds without an item.
CPdfiumPoint GetCaretPoint(const CTextPosition& caret, CEditParagraph* paragraph);

// Breaks `paragraph` at `caret` (a position of the paragraph) in the
// frame `frame` of its direction; every change is recorded in `group`.
// Nothing for a caret that is not valid in the paragraph.
void ReflowParagraph(CEditParagraph* paragraph, CTextPosition caret, const CPdfiumMatrix& frame, CUndoGroup* group);

}  // namespace textedit
