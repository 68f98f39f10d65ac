#pragma once

// Hit tests at a page point: the block, the paragraph, or the paragraph of
// one block there (CTextEditPage::HitTestBlock, HitTestParagraph and
// CBaseBlock::HitTestParagraph). Candidates are the records whose cached
// bounds, grown by the tolerance, hold the point in their direction's
// frame; when more than one is left, their lines, runs and segments are
// tested in turn and the segment drawn last on the page decides.

#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace textedit {

class CEditParagraph;

// A paragraph whose hit box holds the point, with its direction's frame.
struct CParagraphHitCandidate {
  CPdfiumMatrix frame;
  CEditParagraph* paragraph = nullptr;
};

// True when `bounds`, normalised and grown by `tolerance` on every side,
// holds `framePoint` (edges included).
bool HitBoxContains(const CPdfiumRect& bounds, const CPdfiumPoint& framePoint, float tolerance);

// The paragraph of the candidate whose segment under the point has the
// highest drawing-order number (the first on ties); the only candidate
// without further tests; null when none is left.
CEditParagraph* PickTopmostParagraph(const std::vector<CParagraphHitCandidate>& candidates,
                                     const CPdfiumPoint& point, float tolerance);

}  // namespace textedit
