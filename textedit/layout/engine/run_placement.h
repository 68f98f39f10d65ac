#pragma once

// Placing the runs of a line after an edit: each segment's text object is
// moved so that its first character starts at the pen (raised and
// lowered text by its rise and its shift from the preceding normal text),
// and with the fit flag what does not fit into the line box is split off
// and carried to the next line. A run whose first character alone is
// wider than the line widens the paragraph box once. Every move, split and
// widening is recorded in the state's undo group.

#include <cstdint>
#include <optional>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

class CEditLine;
class CUndoGroup;

struct CLinePlacementState {
  // Page space into the line frame (the line runs along +x).
  CPdfiumMatrix lineFrame;
  CUndoGroup* group = nullptr;
  CEditLine* line = nullptr;
  // In the line frame.
  CPdfiumRect lineBox;
  // The last segment placed without rise.
  std::optional<CTextRunSegment> previousNormal;
  // 0 normal, 1 raised, 2 lowered.
  int32_t previousShiftKind = 0;
};

// The writing direction of a text object on the page: its text matrix
// applied to (1, 0), or to (0, -1) for vertical writing, flipped for a
// negative font size.
CDirection GetTextObjectDirection(const CTextRunSegment& segment);

// Where the segment's first character must start for pen `pen`.
CPdfiumPoint ComputeSegmentPen(CLinePlacementState* state, const CTextRunSegment& segment, const CPdfiumPoint& pen);
// The matrix that turns the segment's object into the line direction (when
// it writes another way) and moves its first character to the pen; false
// when it needs neither.
bool ComputeSegmentPlacement(CLinePlacementState* state, const CTextRunSegment& segment, const CPdfiumPoint& pen,
                             const CDirection& lineDirection, CPdfiumMatrix* out);
bool ComputeSegmentPlacementFresh(const CTextRunSegment& segment, const CPdfiumPoint& pen,
                                  const CDirection& lineDirection, CPdfiumMatrix* out);

// Places `run` of the state's line at `pen`; with `fit`, carries what
// sticks out of the line box to the next line. True when something was
// carried or the run met the line's end.
bool PlaceRunOnLine(CLinePlacementState* state, CTextRun* run, const CPdfiumPoint& pen, bool fit);

// Moves the segment's object one line step down, to the line box's left.
void MoveSegmentToNextLine(CUndoGroup* group, const CTextRunSegment& segment, CLinePlacementState* state,
                           const CPdfiumRect& lineBox, CEditLine* line);

}  // namespace textedit
