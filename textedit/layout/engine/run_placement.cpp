/*
 * Lays the runs of an edited line out again by moving whole text objects, and splits off what no
 * longer fits. PlaceRunOnLine walks a run's segments with a pen: ComputeSegmentPlacement gives the
 * matrix for a segment, the move is recorded, and PenAfter reads the next pen from where the
 * segment then stands. CLinePlacementState carries the line box and the last normal segment along,
 * so runs that share a state must be placed in line order. Objects are split before they are
 * moved, since a move takes along every character of the object.
 */
#include "textedit/layout/engine/run_placement.h"

#include <cmath>
#include <memory>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/paragraph_field_commands.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

namespace {

// The -90 degree turn with the single-precision cosine, tiny components
// cleared.
CPdfiumPoint TurnDown(const CPdfiumPoint& v) {
  // Maps (x, y) to (y, -x): (1, 0) becomes (-4.4e-8, -1), and the clearing below is there for such
  // a residue.
  constexpr float c = -4.371139e-8f;
  CPdfiumPoint out{v.x * c + v.y, v.y * c - v.x};
  if (std::fabs(out.x) <= kAxisTolerance) out.x = 0.0f;
  if (std::fabs(out.y) <= kAxisTolerance) out.y = 0.0f;
  return out;
}

bool Differs(const CPdfiumPoint& a, const CPdfiumPoint& b) {
  return std::fabs(a.x - b.x) >= kAxisTolerance || std::fabs(a.y - b.y) >= kAxisTolerance;
}

// Whether a run standing at `a` must move to `b` when a line is laid out
// again: differences that single-precision page coordinates cannot tell
// from rounding leave it where it is, so that laying out an unchanged
// line moves nothing.
bool MovesOnLine(const CPdfiumPoint& a, const CPdfiumPoint& b) {
  return std::fabs(a.x - b.x) >= kLayoutMoveTolerance || std::fabs(a.y - b.y) >= kLayoutMoveTolerance;
}

// Whether `m` (a placement computed for a segment) changes anything a
// layout can tell: a turn, or a translation of at least the layout's move
// tolerance.
bool IsLayoutMove(const CPdfiumMatrix& m) {
  const bool linear = std::fabs(m.a - 1.0f) > kAxisTolerance || std::fabs(m.b) > kAxisTolerance ||
                      std::fabs(m.c) > kAxisTolerance || std::fabs(m.d - 1.0f) > kAxisTolerance;
  return linear || std::fabs(m.e) >= kLayoutMoveTolerance || std::fabs(m.f) >= kLayoutMoveTolerance;
}

int32_t ShiftKind(const CTextRunSegment& segment) {
  // A rise within the tolerance counts as none, so rounding does not turn normal text into raised
  // text.
  if (std::fabs(segment.rise) <= kAxisTolerance) return 0;
  return segment.rise > 0.0f ? 1 : 2;
}

void RecordTransform(CUndoGroup* group, const CTextRunSegment& segment, const CPdfiumMatrix& m) {
  RecordObjectMove(group, segment.entry.object, m);
}

int32_t FindRunIndex(const CEditLine* line, const CTextRun* run) {
  for (size_t i = 0; i < line->items.size(); ++i) {
    if (line->items[i].get() == run) return static_cast<int32_t>(i);
  }
  return -1;
}

// The pen after the segment's last character, the rise taken off.
CPdfiumPoint PenAfter(const CTextRunSegment& segment) {
  const CPdfiumMatrix m = GetTextObjectMatrix(segment);
  // An open `last` of -1 is passed on as -1; adding 1 would turn it into 0, the first character.
  const int32_t end = segment.last != -1 ? segment.last + 1 : -1;
  CPdfiumPoint p = CTextObjectRef(segment.entry.object).GetCharOrigin(end, segment.LastIndex(), true);
  // Taken off in text space, before the matrix applies. Only the rise goes: a shift stays in the
  // pen, so a raised segment that follows another must not add it again.
  if (ShiftKind(segment) != 0) p = p - GetSegmentRiseVector(segment);
  return m.Transform(p);
}

// The widened paragraph box for a character box that does not fit.
void WidenParagraphBox(CLinePlacementState* state, const CPdfiumRect& charBox) {
  CEditParagraph* paragraph = state->line ? state->line->paragraph : nullptr;
  CBaseLineDirection* direction = paragraph ? paragraph->GetLineDirection() : nullptr;
  if (!direction) return;
  CPdfiumRect box = state->lineBox;
  // Text that advances along the paragraph's x axis widens the box to the right only; other text
  // extends it at bottom and top. No side ever moves inward.
  if (AreDirectionsParallel(direction->vectors.xAxis, direction->vectors.advance)) {
    if (charBox.right > box.right) box.right = charBox.right;
  } else {
    box.bottom = std::fmin(box.bottom, charBox.bottom);
    box.top = std::fmax(box.top, charBox.top);
  }
  RecordCommand(state->group, std::make_unique<CSwapParagraphBoxCommand>(paragraph, box));
  // The caller searches for the break again with this state, so the new box has to be in it as
  // well.
  state->lineBox = box;
}

// The object character where the segment breaks out of the line box:
// the first character that is not a space whose box leaves the box; -1
// for none. `beforeLeft` tells whether that box starts before the left.
int32_t FindBreakCharacter(const CLinePlacementState& state, const CTextRunSegment& segment, CPdfiumRect* charBox,
                           bool* beforeLeft) {
  CPdfiumTextObject* text = segment.entry.object ? segment.entry.object->AsText() : nullptr;
  if (!text) return -1;
  std::vector<CPdfiumRect> boxes;
  CTextObjectRef(text).GetCharBoxes(GetTextObjectMatrix(segment) * state.lineFrame, &boxes);
  const int32_t last = std::min<int32_t>(segment.LastIndex(), static_cast<int32_t>(boxes.size()) - 1);
  const std::vector<uint32_t>& codes = text->GetCharCodes();
  int32_t charIndex = -1;
  for (size_t item = 0; item < codes.size(); ++item) {
    // Kerning entries sit among the codes but have no box, so they must not advance charIndex: in
    // A, kerning, B the B is item 2 but character 1.
    if (codes[item] == CPdfiumTextObject::kCharKerning) continue;
    ++charIndex;
    if (charIndex < segment.first) continue;
    if (charIndex > last) break;
    // A space may stick out of the box without breaking the line.
    if (codes[item] == 32) continue;
    const CPdfiumRect& b = boxes[static_cast<size_t>(charIndex)];
    if (b.left < state.lineBox.left || b.right > state.lineBox.right) {
      *charBox = b;
      *beforeLeft = b.left < state.lineBox.left;
      return charIndex;
    }
  }
  return -1;
}

}  // namespace

CDirection GetTextObjectDirection(const CTextRunSegment& segment) {
  CPdfiumTextObject* text = segment.entry.object ? segment.entry.object->AsText() : nullptr;
  if (!text) return {1.0f, 0.0f};
  const bool vertical = IsVerticalTextObject(text);
  // An unrotated horizontal object of size -12 writes toward (-1, 0).
  const float sign = text->GetFontSize() < 0.0f ? -1.0f : 1.0f;
  const CPdfiumPoint axis = vertical ? CPdfiumPoint{0.0f, -sign} : CPdfiumPoint{sign, 0.0f};
  return text->GetTextMatrix().TransformVector(axis);
}

CPdfiumPoint ComputeSegmentPen(CLinePlacementState* state, const CTextRunSegment& segment, const CPdfiumPoint& pen) {
  const int32_t kind = ShiftKind(segment);
  CPdfiumPoint result = pen;
  if (kind != 0) {
    const CPdfiumMatrix m = GetTextObjectMatrix(segment);
    // The rise is an offset in text space, so the pen is taken there, raised, and brought back to
    // the page.
    result = m.Transform(m.GetInverse().Transform(result) + GetSegmentRiseVector(segment));
    // The shift is measured from normal text, so it is added only right after a normal segment,
    // and in that segment's text space.
    if (state->previousShiftKind == 0 && state->previousNormal) {
      const CPdfiumMatrix n = GetTextObjectMatrix(*state->previousNormal);
      result = n.Transform(n.GetInverse().Transform(result) + GetSegmentShiftVector(segment, *state->previousNormal));
    }
  } else {
    // Kept as a copy because splits can change the run's segment list while the state lives on.
    state->previousNormal = segment.CopyValue();
  }
  state->previousShiftKind = kind;
  return result;
}

bool ComputeSegmentPlacement(CLinePlacementState* state, const CTextRunSegment& segment, const CPdfiumPoint& pen,
                             const CDirection& lineDirection, CPdfiumMatrix* out) {
  CPdfiumPoint origin = GetSegmentStartPoint(segment);
  const CPdfiumPoint target = ComputeSegmentPen(state, segment, pen);
  CPdfiumMatrix t;
  bool rotated = false;
  const CDirection direction = GetTextObjectDirection(segment);
  if (!AreDirectionsSame(direction, lineDirection)) {
    // Turn the object about its first character onto the line direction.
    const CPdfiumMatrix r = RotationBetweenDirections(lineDirection, direction);
    // Matrices apply from left to right: first character to the origin, turn, and back again.
    t = CPdfiumMatrix(1, 0, 0, 1, -origin.x, -origin.y) * r * CPdfiumMatrix(1, 0, 0, 1, origin.x, origin.y);
    origin = t.Transform(origin);
    rotated = true;
  }
  if (Differs(target, origin)) {
    // The translation follows the turn and covers what is left: start (90, 50) and target (100,
    // 50) give (10, 0).
    t = t * CPdfiumMatrix(1, 0, 0, 1, target.x - origin.x, target.y - origin.y);
    *out = t;
    return true;
  }
  *out = t;
  return rotated;
}

bool ComputeSegmentPlacementFresh(const CTextRunSegment& segment, const CPdfiumPoint& pen,
                                  const CDirection& lineDirection, CPdfiumMatrix* out) {
  // An empty state has no preceding normal segment, so a raised segment gets its rise here but no
  // shift.
  CLinePlacementState state;
  return ComputeSegmentPlacement(&state, segment, pen, lineDirection, out);
}

void MoveSegmentToNextLine(CUndoGroup* group, const CTextRunSegment& segment, CLinePlacementState* state,
                           const CPdfiumRect& lineBox, CEditLine* line) {
  CPdfiumTextObject* text = segment.entry.object ? segment.entry.object->AsText() : nullptr;
  CEditParagraph* paragraph = line ? line->paragraph : nullptr;
  CBaseLineDirection* direction = paragraph ? paragraph->GetLineDirection() : nullptr;
  if (!text || !direction) return;
  const float step = line->offsetToNext > 0.0f ? line->offsetToNext : -line->spaceBefore;
  const CPdfiumMatrix frame = state->lineFrame;
  const CPdfiumMatrix m = text->GetTextMatrix();
  CPdfiumPoint d = frame.GetInverse().TransformVector(direction->vectors.advance);
  d = frame.TransformVector(TurnDown(d));
  CPdfiumPoint inText = m.GetInverse().TransformVector(d);
  const float length = std::sqrt(inText.x * inText.x + inText.y * inText.y);
  if (!(length > 0.0f)) return;
  const float size = text->GetFontSize();
  // One font size in text space, taken back to the page, makes l the size as the page shows it:
  // size 6 under a matrix that doubles both axes gives l = 12.
  inText = {inText.x / length * size, inText.y / length * size};
  CPdfiumPoint v = m.TransformVector(inText);
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  if (!(l > 0.0f)) return;
  // The drop is the line step plus one font size: step 4 and l = 12 move the text by 16.
  v = {v.x / l * (step + l), v.y / l * (step + l)};
  // Measured from character 0 of the object, so the segment must start its object; PlaceRunOnLine
  // splits beforehand where it does not.
  const CPdfiumPoint p = CTextObjectRef(text).GetCharOriginOnPage(0, m, 0);
  CPdfiumPoint target = p + v;
  CPdfiumPoint inFrame = frame.Transform(target);
  // Only the position along the line is replaced; the drop across it is kept.
  inFrame.x = lineBox.left;
  target = frame.GetInverse().Transform(inFrame);
  RecordTransform(group, segment, CPdfiumMatrix(1, 0, 0, 1, target.x - p.x, target.y - p.y));
}

bool PlaceRunOnLine(CLinePlacementState* state, CTextRun* run, const CPdfiumPoint& pen, bool fit) {
  CEditLine* line = state->line;
  if (!run || !line) return false;
  if (!run->IsWord()) {
    // A gap has no segments to place or cut: its origin follows the pen, and it does not report
    // the line's end.
    if (MovesOnLine(run->GetStartPoint(), pen)) run->SetGapOrigin(pen, line, state->group);
    return false;
  }
  CEditParagraph* paragraph = line->paragraph;
  CBaseLineDirection* direction = paragraph ? paragraph->GetLineDirection() : nullptr;
  const CDirection lineDirection = direction ? direction->vectors.advance : CDirection{1.0f, 0.0f};
  const int32_t e = FindRunIndex(line, run);
  if (e < 0) return false;
  bool result = false;
  bool widened = false;
  CPdfiumPoint at = pen;
  // The size is read again on each pass because SplitSegment below can add a segment, which then
  // has to be placed too.
  for (size_t s = 0; s < run->Segments().size(); ++s) {
    CPdfiumMatrix move;
    // ComputeSegmentPlacement runs for each segment, moved or not, because it also updates the
    // state that the next segment relies on.
    if (ComputeSegmentPlacement(state, run->Segments()[s], at, lineDirection, &move) && IsLayoutMove(move)) {
      // Only a segment that moves needs an object of its own: one that is
      // already in place leaves the content as it is.
      if (run->Segments()[s].first > 0) {
        // Without the split, moving a segment that starts at character 5 would drag characters 0
        // to 4 along.
        SplitSegmentObject(line, state->group, e, static_cast<int32_t>(s), false, 0, -1, false);
      }
      RecordTransform(state->group, run->Segments()[s], move);
    }
    if (fit) {
      // Holds the indices from before the object splits below; k is compared with these, while the
      // moves use the run's updated segment.
      const CTextRunSegment segment = run->Segments()[s].CopyValue();
      const CPdfiumRect box = GetSegmentBox(segment, state->lineFrame);
      // Only the ends along the line count; height plays no part in the fit.
      const bool fits = state->lineBox.left <= box.left && box.right <= state->lineBox.right;
      if (!fits) {
        const bool overlaps = box.left < state->lineBox.right && box.right > state->lineBox.left;
        if (!overlaps) {
          if (segment.first > 0) SplitSegmentObject(line, state->group, e, static_cast<int32_t>(s), false, 0, -1, false);
          MoveSegmentToNextLine(state->group, run->Segments()[s], state, state->lineBox, line);
          result = true;
        } else {
          CPdfiumRect charBox;
          bool beforeLeft = false;
          int32_t k = FindBreakCharacter(*state, segment, &charBox, &beforeLeft);
          if (k >= 0 && !beforeLeft && s == 0 && k == segment.first && !widened) {
            // Nothing of the run fits: widen the paragraph box once and
            // look again.
            WidenParagraphBox(state, charBox);
            widened = true;
            k = FindBreakCharacter(*state, segment, &charBox, &beforeLeft);
          }
          // Nothing is carried in these cases, and the caller just learns that the line's end was
          // met: only spaces stick out, the break character starts left of the box, or even the
          // run's first character does not fit.
          if (k < 0 || beforeLeft || (s == 0 && k == segment.first)) {
            result = true;
          } else if (k == segment.first) {
            if (segment.first > 0) {
              SplitSegmentObject(line, state->group, e, static_cast<int32_t>(s), false, 0, -1, false);
            }
            // The break falls on the first character of a later segment, so the segment is carried
            // whole and the earlier ones stay.
            MoveSegmentToNextLine(state->group, run->Segments()[s], state, state->lineBox, line);
            result = true;
          } else {
            // The run is cut first so that the break becomes a segment end, which is where
            // SplitSegmentObject cuts the object. After that the tail can move alone.
            run->SplitSegment(state->group, line, static_cast<int32_t>(s), k);
            SplitSegmentObject(line, state->group, e, static_cast<int32_t>(s), true, 0, -1, false);
            if (s + 1 < run->Segments().size()) {
              MoveSegmentToNextLine(state->group, run->Segments()[s + 1], state, state->lineBox, line);
            }
            result = true;
          }
        }
      }
    }
    // Read after any carry, so segments behind a carried one continue from its new place.
    at = PenAfter(run->Segments()[s]);
  }
  return result;
}

}  // namespace textedit
