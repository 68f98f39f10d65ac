#pragma once

// RangeEditFlow: the one flow behind the range edits of blocks and
// paragraphs. The host names the ranges with a collection of positions read
// two at a time; the flow orders each pair, sorts the ranges, applies one
// engine operation to each from the last range to the first inside one
// edit step, runs the follow-up (re-layout) the slot asks for, and moves the
// collection's first position to where the first range began.
//
// A target is a block, or one paragraph of a block. Positions that are not
// places of the target (another block or paragraph) refuse the whole call
// with 0x80070057 before anything changes; a stale or invalid position ends
// the reading, and the ranges read before it are applied. A list that ends
// after an odd position applies the pairs before it; a call that answers a
// step leaves the last error 0.

#include <functional>
#include <vector>

#include "api/public/pdf_text_attributes.h"
#include "textedit/layout/engine/page_position.h"

class CFontSubstitution;
class IPdfEditStep;
class IPdfFontObject;
class IPdfTextCollection;

namespace textedit {
class CBaseBlock;
class CEditParagraph;
class CTextEditPage;
class CUndoGroup;
struct CFontChange;
}  // namespace textedit

struct CRangeEditTarget {
  textedit::CTextEditPage* model = nullptr;
  textedit::CBaseBlock* block = nullptr;
  // Set for a paragraph's edits: every position must lie in it.
  textedit::CEditParagraph* paragraph = nullptr;
};

// One range: two carets of the target's block, start not after end once
// ordered.
struct CPositionRange {
  textedit::CPagePosition start;
  textedit::CPagePosition end;
};

// Reads the collection's positions in pairs into `ranges`. 0 when reading
// ended normally (possibly with no range); 0x80070057 when a position is a
// valid place of another block or paragraph (ranges then cleared).
uint32_t CollectPositionPairs(IPdfTextCollection* collection, const CRangeEditTarget& target,
                              std::vector<CPositionRange>* ranges);

// The font change of a range edit to the host font `font` in `model`; its
// font is null, with 0x80070057, when `font` is not a library font.
textedit::CFontChange RangeFontChange(IPdfFontObject* font, textedit::CTextEditPage* model,
                                      CFontSubstitution* substitution);

// The engine change for one non-empty range, recorded in the group.
using RangeOperation =
    std::function<void(textedit::CUndoGroup*, const textedit::CPagePosition&, const textedit::CPagePosition&)>;
// What follows the walk: the caret place (where the first range began)
// and the paragraphs the ranges touched.
using RangeFollowUp = std::function<void(textedit::CUndoGroup*, const textedit::CPagePosition& caret,
                                         std::vector<textedit::CEditParagraph*>* touched)>;

// The flow. `force` runs the follow-up even when no command was recorded.
// Null with 0x80070057 when the collection yields no range.
IPdfEditStep* RangeEditFlow(const CRangeEditTarget& target, IPdfTextCollection* ranges, bool force,
                            const RangeOperation& operation, const RangeFollowUp& followUp);

// The attributes shared by all the ranges (the zero record with 0x80070057
// when there is none). A paragraph target adds its alignment and indents.
PdfTextAttributes GetRangeEditAttributes(const CRangeEditTarget& target, IPdfTextCollection* ranges);
