// The line boxes of a paragraph, the removal of its empty lines and the
// stacking of its lines, and the down vector of a direction.

#include <algorithm>
#include <cmath>

#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

// The float cosine of a quarter turn, tiny but not zero, which is why GetDownVector sets near-zero
// components to 0.
constexpr float kTurnCosine = -4.371139e-08f;

// A negative indent counts as none, and so does NaN, since its comparison is false.
float NonNegative(float x) { return x >= 0.0f ? x : 0.0f; }

// Leaves out the matrix's translation, because directions turn and scale but do not move.
CPdfiumPoint ApplyLinear(const CPdfiumMatrix& m, const CPdfiumPoint& p) {
  return CPdfiumPoint(m.a * p.x + m.c * p.y, m.b * p.x + m.d * p.y);
}

}  // namespace

// Takes the advance into the frame's own space, turns it a quarter clockwise there and brings it
// back at unit length: advance (1, 0) in an identity frame gives (0, -1).
CPdfiumPoint GetDownVector(const CDirectionVectors& vectors, const CPdfiumMatrix& frame) {
  const float det = frame.a * frame.d - frame.b * frame.c;
  // A frame that cannot be inverted is replaced by the identity for this step.
  const CPdfiumMatrix inverse = det != 0.0f ? frame.GetInverse() : CPdfiumMatrix();
  CPdfiumPoint p = ApplyLinear(inverse, vectors.advance);
  CPdfiumPoint turned(p.x * kTurnCosine + p.y, p.y * kTurnCosine - p.x);
  if (std::fabs(turned.x) <= kAxisTolerance) turned.x = 0.0f;
  if (std::fabs(turned.y) <= kAxisTolerance) turned.y = 0.0f;
  p = ApplyLinear(frame, turned);
  const float length = std::sqrt(p.x * p.x + p.y * p.y);
  return length > 0.0f ? CPdfiumPoint(p.x / length, p.y / length) : p;
}

CPdfiumRect CEditParagraph::GetLineBox(const CPdfiumRect& rect, int32_t index) const {
  return CPdfiumRect::FromLRBT(rect.left + NonNegative(index == 0 ? firstLineIndent : leftIndent),
                               rect.right - NonNegative(rightIndent), rect.bottom, rect.top);
}

CPdfiumRect CEditParagraph::GetContentBox(const CPdfiumRect& rect) const {
  return CPdfiumRect::FromLRBT(rect.left + NonNegative(std::min(firstLineIndent, leftIndent)),
                               rect.right - NonNegative(rightIndent), rect.bottom, rect.top);
}

void CEditParagraph::RemoveEmptyLines(CUndoGroup* group) {
  // Backwards, so a removal does not shift the indices still to be visited.
  for (size_t i = lines.size(); i-- > 0;) {
    if (i < lines.size() && lines[i]->items.empty()) {
      RecordCommand(group, std::make_unique<CRemoveLineCommand>(this, static_cast<uint32_t>(i)));
    }
  }
}

void CEditParagraph::StackLines(const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (lines.empty()) return;
  const CBaseLineDirection* direction = GetLineDirection();
  const CPdfiumPoint down =
      GetDownVector(direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}}, frame);
  CPdfiumRect above = GetElementBounds(lines[0].get());
  for (size_t i = 1; i < lines.size(); ++i) {
    CEditLine* line = lines[i].get();
    const CPdfiumRect box = GetElementBounds(line);
    const float s = lines[i - 1]->offsetToNext;
    // The wanted top is above.bottom + s. With above.bottom 700, s = -4 and a top at 690, d is -6,
    // which lifts horizontal text by 6 to 696. Smaller deviations than the tolerance record no
    // move.
    if (std::fabs(above.bottom - box.top + s) >= kLayoutMoveTolerance) {
      const float d = box.top - above.bottom - s;
      TransformLine(line, CPdfiumMatrix(1, 0, 0, 1, down.x * d, down.y * d), group);
    }
    // Read again after the move, since the next line is measured from the new place.
    above = GetElementBounds(line);
  }
}

}  // namespace textedit
