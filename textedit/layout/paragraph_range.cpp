/*
 * Applies edits and measurements to a range of a paragraph by splitting it into lines, then into
 * items or runs. The measuring methods GetSelectionQuads and GetDecorationLines take carets and
 * convert them with CaretRangeToCharRange, while the deleting and attribute methods hand their
 * positions to WalkLineRange as inclusive characters. Lines are visited from the last to the
 * first. An item or character index of -1 at the end of a line call means up to the end. Measuring
 * happens in a frame along the writing direction, and text that jumps back on the page is split
 * into separate pieces.
 */
#include "textedit/layout/paragraph_range.h"

#include <cmath>
#include <optional>
#include <utility>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/page_position.h"
#include "textedit/layout/scale_record.h"
#include "textedit/layout/run_attribute_setters.h"
#include "textedit/layout/segment_geometry.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/text_insertion.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

constexpr float kContinueTolerance = 1.1920929e-7f;
// This is 178 degrees in radians: 178 / 180 * pi = 3.10669.
constexpr float kReversalLimit = 3.1066861f;

// Calls `measure` on the items of one line call, the last item first:
// (item index, first character, last character or -1).
void ForEachItemOfCall(CEditLine* line, int32_t firstItem, int32_t firstChar, int32_t lastItem, int32_t lastChar,
                       const std::function<void(int32_t, int32_t, int32_t)>& measure) {
  const int32_t n = static_cast<int32_t>(line->items.size());
  if (n == 0) return;
  const int32_t l = lastItem < 0 ? n - 1 : lastItem;
  // A call whose indices do not fit the line is dropped whole rather than cut to size.
  if (l >= n || firstItem > l || firstItem < 0) return;
  // With one item both character limits apply to it; the general path below would visit it twice.
  if (l == firstItem) {
    measure(l, firstChar, lastChar);
    return;
  }
  // For items 1 to 3 with characters 2 and 4, the calls are (3, 0, 4), (2, 0, -1) and (1, 2, -1).
  measure(l, 0, lastChar);
  for (int32_t i = l - 1; i > firstItem; --i) measure(i, 0, -1);
  measure(firstItem, firstChar, -1);
}

// True when segment `next` does not continue `segment` on the page: the
// jump between them points back against the writing direction (between
// 90 and 178 degrees) and is longer than `next` itself.
bool IsReversal(const CTextRunSegment& segment, const CTextRunSegment& next) {
  const CPdfiumPoint end = GetSegmentEndPoint(segment);
  const CPdfiumPoint start = GetSegmentStartPoint(next);
  const float dx = start.x - end.x;
  const float dy = start.y - end.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Segments that meet need no angle, and stopping here also keeps a zero length out of the
  // division below.
  if (d <= kContinueTolerance) return false;
  CPdfiumMatrix m = GetTextObjectMatrix(segment);
  // Without its translation the matrix maps a direction instead of a position.
  m.e = 0;
  m.f = 0;
  // Vertical text advances downwards, horizontal text to the right. The length of 100 cancels out
  // in the cosine.
  const CPdfiumPoint r = m.Transform(IsSegmentVertical(segment) ? CPdfiumPoint(0, -100) : CPdfiumPoint(100, 0));
  const float rr = r.x * r.x + r.y * r.y;
  // A matrix that collapses the writing direction to nothing gives no angle to compare.
  if (rr <= 0.0f) return false;
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, (dx * r.x + dy * r.y) / std::sqrt(d * d * rr)));
  const float alpha = std::acos(cosine);
  const CPdfiumPoint nextEnd = GetSegmentEndPoint(next);
  const float own = std::hypot(nextEnd.x - start.x, nextEnd.y - start.y);
  // A jump of (-200, -12) in horizontal text is 200.4 long at about 176.6 degrees, so it is a
  // reversal if the next segment is 150 long, but not if it is 250 long. A jump straight back at
  // 180 degrees is over the limit and does not count.
  return alpha >= static_cast<float>(M_PI / 2) && alpha < kReversalLimit && d > own;
}

void ExtendRect(CPdfiumRect* box, bool* valid, const CPdfiumPoint& p) {
  // The first point replaces the box, so whatever the rectangle held before, such as its default
  // values, does not leak into the extent.
  if (!*valid) {
    box->left = box->right = p.x;
    box->bottom = box->top = p.y;
    *valid = true;
    return;
  }
  box->left = std::fmin(box->left, p.x);
  box->right = std::fmax(box->right, p.x);
  box->bottom = std::fmin(box->bottom, p.y);
  box->top = std::fmax(box->top, p.y);
}

CSelectionQuad MakeQuad(const CPdfiumRect& rect, const CPdfiumMatrix& frame) {
  CSelectionQuad quad;
  MapRectCornersToFrame(rect, frame, quad.points);
  return quad;
}

CPdfiumRect Unite(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.left = std::fmin(a.left, b.left);
  r.right = std::fmax(a.right, b.right);
  r.bottom = std::fmin(a.bottom, b.bottom);
  r.top = std::fmax(a.top, b.top);
  return r;
}

CPdfiumRect Intersect(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.left = std::fmax(a.left, b.left);
  r.right = std::fmin(a.right, b.right);
  r.bottom = std::fmax(a.bottom, b.bottom);
  r.top = std::fmin(a.top, b.top);
  return r;
}

// Rectangles that only touch count as empty. The negated comparisons make a NaN edge count as
// empty as well.
bool IsEmptyIntersection(const CPdfiumRect& r) { return !(r.left < r.right) || !(r.bottom < r.top); }

// The measuring state of one selection or decoration query.
struct CRangeMeasure {
  CScaleRecord scale;
  CPdfiumMatrix frame;
  CPdfiumMatrix inverse;

  // The scale record is set up once and shared by the characters of one query, so a measure
  // belongs to a single paragraph and frame. Without a model, 0.5 and 0.12 stand in for settings 6
  // and 5.
  CRangeMeasure(CEditParagraph* paragraph, const CPdfiumMatrix& f) : frame(f), inverse(f.GetInverse()) {
    const CTextEditPage* model = GetParagraphModel(paragraph);
    InitCachedScaleRecord(&scale, paragraph->IsVertical(), model ? model->GetSetting(6) : 0.5f,
                          model ? model->GetSetting(5) : 0.12f);
  }

  // The descent and ascent points of object character `index` of the
  // segment's object (index past the end: the point after the last).
  void ExtendWithChar(const CTextRunSegment& segment, int32_t index, CPdfiumRect* box, bool* valid) {
    CTextObjectRef ref(segment.entry.object);
    const CPdfiumTextObject* text = ref.GetObject();
    // A segment without a text object leaves both the box and its valid flag as they were.
    if (!text) return;
    const CPdfiumPoint origin = ref.GetCharOrigin(index, segment.LastIndex(), true);
    CPdfiumPoint descent, ascent;
    // The object's matrix is followed by the frame, so both points come out in frame coordinates
    // and can be united with those of other segments.
    GetCharExtentPointsCached(&scale, text->GetFont(), GetTextObjectMatrix(segment) * frame, origin, &descent,
                              &ascent, text->GetFontSize(), 1.0f);
    ExtendRect(box, valid, descent);
    ExtendRect(box, valid, ascent);
  }
};

// The frame point of object character `index` of the segment's object.
CPdfiumPoint CharPointInFrame(const CTextRunSegment& segment, int32_t index, const CPdfiumMatrix& frame) {
  return CTextObjectRef(segment.entry.object)
      .GetCharOriginOnPage(index, GetTextObjectMatrix(segment) * frame, segment.LastIndex());
}

}  // namespace

bool CaretRangeToCharRange(const CTextPosition& a, const CTextPosition& b, CTextPosition* first,
                           CTextPosition* last) {
  // A caret stands behind the character its index names, so the first selected character is one
  // step past the start caret, while the end caret already names the last one. Carets after
  // characters 2 and 5 of a word give characters 3 to 5. The carets may come in either order.
  CTextPosition start = a;
  CTextPosition end = b;
  if (end.IsLess(start)) std::swap(start, end);
  // Equal carets enclose nothing. Neither output is written in that case, so callers must test the
  // result before using them.
  if (start.IsEqual(end)) return false;
  *first = start;
  first->StepForward();
  *last = end;
  // Index -1 is the place before an item's first character, so the last selected character belongs
  // to the element before it or, failing that, to the previous line.
  if (last->charIndex == -1 && !last->MoveToPreviousElement()) last->MoveToPreviousLineItem();
  return true;
}

// Calls the operation once per line touched, from the last line up. An operation that removes
// items or lines therefore does not shift the indices of lines still to be visited. Nothing is
// called when last lies before first.
void WalkLineRange(const CEditParagraph* paragraph, const CTextPosition& first, const CTextPosition& last,
                   const LineRangeOperation& operation) {
  first.CheckValid(paragraph);
  last.CheckValid(paragraph);
  if (last.IsLess(first)) return;
  if (first.lineIndex == last.lineIndex) {
    operation(first.line, first.lineIndex, first.itemIndex, first.charIndex, last.itemIndex, last.charIndex);
    return;
  }
  operation(last.line, last.lineIndex, 0, 0, last.itemIndex, last.charIndex);
  for (int32_t i = last.lineIndex - 1; i > first.lineIndex; --i) {
    operation(paragraph->lines[static_cast<size_t>(i)].get(), i, 0, 0, -1, -1);
  }
  operation(first.line, first.lineIndex, first.itemIndex, first.charIndex, -1, -1);
}

// Orders ranges by start and breaks ties by end. Equal ranges compare false both ways, which
// sorting needs.
bool IsPositionRangeLess(const CTextPosition& startA, const CTextPosition& endA, const CTextPosition& startB,
                         const CTextPosition& endB) {
  if (startA.IsLess(startB)) return true;
  if (startB.IsLess(startA)) return false;
  return endA.IsLess(endB);
}

void ApplyRunDecoration(CEditLine* line, uint32_t kind, CUndoGroup* group, int32_t firstItem, int32_t firstChar,
                        int32_t lastItem, int32_t lastChar) {
  // Tested before the casts: kind must name one of the operations 1 to 4, and a negative item
  // would turn into a huge unsigned index.
  if (kind < 1 || kind > 4 || firstItem < 0) return;
  const auto operation = static_cast<DecorationOperation>(kind);
  ForEachRunInRange(line, group, static_cast<uint32_t>(firstItem), firstChar,
                    lastItem < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(lastItem), lastChar,
                    [operation](CTextRun* run, int32_t first, int32_t last, CUndoGroup* g, CEditLine* l, int32_t index) {
                      if (run->IsWord()) SetRunDecoration(run, first, last, operation, g, l, index);
                    });
}

void CEditParagraph::DeleteRangeChars(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  a.CheckValid(this);
  b.CheckValid(this);
  // The seam is set two steps before the range so that its indices lie in text the deletion leaves
  // alone. If a names character 5 of a word, the seam goes to 3 and later steps forward to 4, the
  // last character kept before the gap.
  CTextPosition seam = a;
  uint64_t n = 1;
  bool hasSeam = seam.MoveBackwardInParagraph(this, &n);
  // The count is passed by pointer and may have been changed by the move, so it is set again
  // before each step.
  n = 1;
  hasSeam = hasSeam && seam.MoveBackwardInParagraph(this, &n);
  WalkLineRange(this, a, b, [group](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    ApplyRunOperation(line, group, static_cast<uint32_t>(fi), fc, li < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(li),
                      lc);
  });
  // With fewer than two steps available before the range, no join is attempted.
  if (!hasSeam) return;
  n = 1;
  // The deletion can replace or remove lines and items, so the position is resolved from its
  // indices again before it is used.
  seam.Resolve(this);
  seam.MoveForwardInParagraph(this, &n);
  if (seam.line && seam.itemIndex >= 0 && static_cast<size_t>(seam.itemIndex) < seam.line->items.size()) {
    // The deletion can leave two words side by side that now belong together; the join is recorded
    // in the same group, so it is undone along with the deletion.
    seam.line->JoinWords(seam.itemIndex, group, true);
  }
}

// Deletes the range and, if the remaining lines hold no word at all, adds an anchor run to the
// first line. The anchor is based on the text object the range began in or, failing that, on the
// nearest text run of the block.
void CEditParagraph::DeleteRangeKeepAnchor(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  a.CheckValid(this);
  const CTextRun* remembered = a.item;
  CPdfiumPageObject* reference = nullptr;
  // Read before the deletion, since the run itself may be gone afterwards. A word is expected to
  // have at least one segment here.
  if (remembered && remembered->IsWord()) reference = remembered->Segments().back().entry.object;
  DeleteRangeChars(group, a, b);
  // Without a line there is no place to put an anchor.
  if (lines.empty()) return;
  for (const auto& line : lines) {
    for (const auto& item : line->items) {
      // One remaining word is enough, and no anchor is added.
      if (item->IsWord()) return;
    }
  }
  std::optional<CTextRunSegment> referenceSegment;
  // This applies when the range began on an item that is not a word, so no object was remembered.
  // The search starts at the first item of this paragraph's first line.
  if (!reference && block) {
    CPagePosition p;
    int32_t index = -1;
    for (size_t i = 0; i < block->paragraphs.size(); ++i) {
      if (block->paragraphs[i].get() == this) index = static_cast<int32_t>(i);
    }
    p.SetBlock(block, index);
    p.lineIndex = 0;
    p.itemIndex = 0;
    p.charIndex = -1;
    p.Resolve(block);
    bool before = false;
    if (p.FindNearestTextRun(&before) && p.item && p.item->IsWord()) {
      // The segment nearest the paragraph is taken: the last one of a run before it, the first one
      // of a run after it.
      referenceSegment = before ? p.item->Segments().back() : p.item->Segments().front();
      reference = referenceSegment->entry.object;
    }
  }
  // The segment is passed only if it came from the search; a remembered object goes in with a null
  // segment.
  AddAnchorRun(reference, referenceSegment ? &*referenceSegment : nullptr, CPdfiumMatrix(), this, lines[0].get(),
               group);
}

// Positions a and b are inclusive characters, not carets; WalkLineRange receives them unconverted.
void CEditParagraph::SetRangeDecoration(uint32_t kind, CUndoGroup* group, const CTextPosition& a,
                                        const CTextPosition& b) {
  WalkLineRange(this, a, b,
                [kind, group](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
                  ApplyRunDecoration(line, kind, group, fi, fc, li, lc);
                });
}

// Produces one quad per line, plus an extra one for each stretch that ends at a reversal. Only the
// range's edges and the segment boundaries are measured; characters inside a segment add nothing
// to the box.
void CEditParagraph::GetSelectionQuads(const CTextPosition& a, const CTextPosition& b, const CPdfiumMatrix& frame,
                                       std::vector<CSelectionQuad>* quads) {
  CTextPosition first, last;
  if (!CaretRangeToCharRange(a, b, &first, &last)) return;
  CRangeMeasure measure(this, frame);
  WalkLineRange(this, first, last, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    bool accumulated = false;
    CPdfiumRect total;
    ForEachItemOfCall(line, fi, fc, li, lc, [&](int32_t i, int32_t f, int32_t l) {
      const CTextRun* item = line->items[static_cast<size_t>(i)].get();
      int32_t s0 = 0, s1 = 0;
      const int32_t o0 = item->GetSegment(f, nullptr, &s0, nullptr);
      const int32_t o1 = item->GetSegment(l, nullptr, &s1, nullptr);
      // An item with no segment at either end of the range contributes no box.
      if (o0 < 0 || o1 < 0) return;
      const CSegmentList& segments = item->Segments();
      bool valid = false;
      CPdfiumRect box;
      measure.ExtendWithChar(segments[static_cast<size_t>(s0)], segments[static_cast<size_t>(s0)].first + o0, &box,
                             &valid);
      for (int32_t s = s0; s < s1; ++s) {
        const CTextRunSegment& segment = segments[static_cast<size_t>(s)];
        const CTextRunSegment& next = segments[static_cast<size_t>(s + 1)];
        if (IsReversal(segment, next)) {
          // The index after the last character gives the segment's far edge, which closes the
          // stretch before the jump.
          measure.ExtendWithChar(segment, segment.LastIndex() + 1, &box, &valid);
          quads->push_back(MakeQuad(box, frame));
          // Clearing the flag makes the next measured point start a fresh box instead of
          // stretching the old one across the jump.
          valid = false;
        }
        measure.ExtendWithChar(next, next.first, &box, &valid);
      }
      const CTextRunSegment& end = segments[static_cast<size_t>(s1)];
      // The range ends behind its last character, hence the + 1: characters 3 to 5 are measured at
      // the points of 3 and 6.
      measure.ExtendWithChar(end, end.first + o1 + 1, &box, &valid);
      // After a reversal, box holds only the stretch behind the last jump, as the earlier ones
      // were already pushed.
      total = accumulated ? Unite(total, box) : box;
      accumulated = true;
    });
    // Even a line where nothing was measured pushes a quad, made from a default rectangle, so each
    // visited line yields at least one.
    quads->push_back(MakeQuad(accumulated ? total : CPdfiumRect(), frame));
  });
}

namespace {

// The line a decoration of part of one line would have, built item by
// item from the last to the first.
struct CPendingDecoration {
  // Start and end are kept in frame coordinates; Emit uses only their x and takes a common y from
  // the reference segment.
  CPdfiumPoint start;
  CPdfiumPoint end;
  float maxSize = 0.0f;
  // The segment with the largest font size so far, which sets the height, offset and thickness of
  // the whole line.
  std::optional<CTextRunSegment> reference;
  // Character of the reference's object whose origin gives the baseline height.
  int32_t endChar = 0;
  // The item handled last, or -1 before the first one.
  int32_t itemIndex = -1;

  void Consider(const CTextRunSegment& segment, int32_t endCharacter) {
    const float size = GetSegmentFontSize(segment);
    // The strict comparison keeps the segment met first among equal sizes: with 10, 12 and 12 the
    // first 12 stays the reference.
    if (size > maxSize) {
      maxSize = size;
      reference = segment;
    }
    // Later segments of the same object move the character on without changing the reference.
    if (reference && reference->entry.object == segment.entry.object) endChar = endCharacter;
  }

  void Emit(const CPdfiumMatrix& frame, const CPdfiumMatrix& inverse, bool underline,
            std::vector<CDecorationLine>* out) {
    // With no reference there is no size to draw with, so no line is added; the record is reset
    // either way.
    if (reference) {
      // Both ends share this y, so the line runs parallel to the writing direction before it is
      // mapped back by the inverse.
      const float y = CharPointInFrame(*reference, endChar, frame).y + GetLinePatternOffset(*reference, underline);
      const CPdfiumPoint p0 = inverse.Transform(CPdfiumPoint(start.x, y));
      const CPdfiumPoint p1 = inverse.Transform(CPdfiumPoint(end.x, y));
      out->push_back({p0.x, p0.y, p1.x, p1.y, GetLinePatternWidth(*reference, underline)});
    }
    *this = CPendingDecoration();
  }
};

}  // namespace

void CEditParagraph::GetDecorationLines(const CTextPosition& a, const CTextPosition& b, const CPdfiumMatrix& frame,
                                        std::vector<CDecorationLine>* out, bool underline) {
  CTextPosition first, last;
  if (!CaretRangeToCharRange(a, b, &first, &last)) return;
  const CPdfiumMatrix inverse = frame.GetInverse();
  WalkLineRange(this, first, last, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    CPendingDecoration pending;
    ForEachItemOfCall(line, fi, fc, li, lc, [&](int32_t i, int32_t f, int32_t l) {
      const CTextRun* item = line->items[static_cast<size_t>(i)].get();
      int32_t s0 = 0, s1 = 0;
      const int32_t o0 = item->GetSegment(f, nullptr, &s0, nullptr);
      if (o0 < 0) return;
      const CSegmentList& segments = item->Segments();
      const CTextRunSegment& first0 = segments[static_cast<size_t>(s0)];
      // Items come from last to first, so each earlier item pulls the start back to its own first
      // character.
      if (!pending.reference || pending.itemIndex > i) {
        pending.start = CharPointInFrame(first0, first0.first + o0, frame);
      }
      pending.Consider(first0, first0.first + o0);
      const int32_t o1 = item->GetSegment(l, nullptr, &s1, nullptr);
      if (o1 < 0) {
        pending.itemIndex = i;
        return;
      }
      for (int32_t s = s0; s < s1; ++s) {
        const CTextRunSegment& segment = segments[static_cast<size_t>(s)];
        const CTextRunSegment& next = segments[static_cast<size_t>(s + 1)];
        if (IsReversal(segment, next)) {
          pending.Consider(segment, segment.LastIndex());
          pending.end = frame.Transform(GetSegmentEndPoint(segment));
          pending.Emit(frame, inverse, underline, out);
          // This must follow Emit, which resets the whole record including the start.
          pending.start = frame.Transform(GetSegmentStartPoint(next));
        }
        pending.Consider(next, next.first);
      }
      const CTextRunSegment& end = segments[static_cast<size_t>(s1)];
      // The end is taken from the first item visited, when itemIndex is still -1. For items 3, 2
      // and 1 without a reversal, item 3 sets the end and item 1 has the final word on the start.
      if (pending.itemIndex < i) {
        pending.end = CharPointInFrame(end, end.first + o1 + 1, frame);
        pending.Consider(end, end.first + o1);
      }
      pending.itemIndex = i;
    });
    pending.Emit(frame, inverse, underline, out);
  });
}

void CEditParagraph::GetQuadsInRect(const CPdfiumRect& rect, std::vector<CSelectionQuad>* quads) {
  // Testing the whole paragraph first, and then each line, avoids measuring segments that cannot
  // contribute.
  if (IsEmptyIntersection(Intersect(GetElementExtent(this), rect))) return;
  const CBaseLineDirection* direction = GetLineDirection();
  const CPdfiumMatrix frame =
      MakeDirectionTransform(direction ? direction->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}});
  const CTextEditPage* model = GetParagraphModel(this);
  for (const auto& line : lines) {
    if (IsEmptyIntersection(Intersect(GetElementBounds(line.get()), rect))) continue;
    CScaleRecord scale;
    InitCachedScaleRecord(&scale, IsLineVertical(line.get()), model ? model->GetSetting(6) : 0.5f,
                          model ? model->GetSetting(5) : 0.12f);
    bool valid = false;
    CPdfiumRect accumulated;
    for (const auto& item : line->items) {
      const CSegmentList& segments = item->Segments();
      for (size_t s = 0; s < segments.size(); ++s) {
        const CTextRunSegment& segment = segments[s];
        CTextObjectRef ref(segment.entry.object);
        const CPdfiumTextObject* text = ref.GetObject();
        if (!text) continue;
        const CPdfiumMatrix m = GetTextObjectMatrix(segment) * frame;
        CPdfiumRect box = GetSegmentBox(segment, frame);
        // The box already holds the segment's own rectangle, so the character extents must widen
        // it, not replace it.
        bool boxValid = true;
        for (int32_t index : {segment.first, segment.LastIndex()}) {
          CPdfiumPoint descent, ascent;
          GetCharExtentPointsCached(&scale, text->GetFont(), m, ref.GetCharOrigin(index, segment.LastIndex(), true),
                                    &descent, &ascent, text->GetFontSize(), 1.0f);
          ExtendRect(&box, &boxValid, descent);
          ExtendRect(&box, &boxValid, ascent);
        }
        box = Intersect(box, rect);
        // A segment outside the rectangle is passed over without closing the quad being gathered.
        if (IsEmptyIntersection(box)) continue;
        // A reversal closes the gathered quad only if there is one; if earlier segments were all
        // clipped away, the new box simply starts it.
        if (s > 0 && IsReversal(segments[s - 1], segment) && valid) {
          quads->push_back(MakeQuad(accumulated, frame));
          accumulated = box;
        } else {
          accumulated = valid ? Unite(accumulated, box) : box;
        }
        valid = true;
      }
    }
    if (valid) quads->push_back(MakeQuad(accumulated, frame));
  }
}

// Common path of the range setters below: calls the operation on the words of the range and skips
// other items. Positions a and b are inclusive characters, so a caller holding carets has to
// convert them first.
void CEditParagraph::ApplyToRunsInRange(CUndoGroup* group, const CTextPosition& a, const CTextPosition& b,
                                        const RunRangeOperation& operation) {
  WalkLineRange(this, a, b, [&](CEditLine* line, int32_t, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
    // Checked before the cast, which would turn a negative item into a very large index.
    if (fi < 0) return;
    ForEachRunInRange(line, group, static_cast<uint32_t>(fi), fc, li < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(li), lc,
                      [&](CTextRun* run, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t index) {
                        if (run->IsWord()) operation(run, f, l, g, ln, index);
                      });
  });
}

void CEditParagraph::SetRangeCharSpacing(float spacing, CUndoGroup* group, const CTextPosition& a,
                                         const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [spacing](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunCharSpacing(r, f, l, spacing, g, ln, i);
  });
}

void CEditParagraph::SetRangeWordSpacing(float spacing, CUndoGroup* group, const CTextPosition& a,
                                         const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [spacing](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunWordSpacing(r, f, l, spacing, g, ln, i);
  });
}

void CEditParagraph::SetRangeColor(const CPdfiumColor* fill, const CPdfiumColor* stroke, CUndoGroup* group,
                                   const CTextPosition& a, const CTextPosition& b) {
  // The colours are captured as pointers and handed on as given, null included, so they must stay
  // alive for the whole call.
  ApplyToRunsInRange(group, a, b, [=](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunColor(r, f, l, fill, stroke, g, ln, i);
  });
}

void CEditParagraph::SetRangeFont(const CFontChange& font, CUndoGroup* group, const CTextPosition& a,
                                  const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [&font](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunFont(r, f, l, font, g, ln, i);
  });
}

void CEditParagraph::SetRangeFontSize(float size, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [size](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunFontSize(r, f, l, size, g, ln, i);
  });
}

void CEditParagraph::SetRangeFontAndSize(const CFontChange& font, float size, CUndoGroup* group,
                                         const CTextPosition& a, const CTextPosition& b) {
  ApplyToRunsInRange(group, a, b, [&font, size](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln,
                                                int32_t i) { SetRunFontAndSize(r, f, l, font, size, g, ln, i); });
}

void CEditParagraph::SetRangeRenderMode(uint32_t mode, CUndoGroup* group, const CTextPosition& a,
                                        const CTextPosition& b) {
  // PDF defines the text rendering modes 0 to 7; a higher value changes nothing.
  if (mode > 7) return;
  ApplyToRunsInRange(group, a, b, [mode](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunRenderMode(r, f, l, static_cast<int32_t>(mode), g, ln, i);
  });
}

void CEditParagraph::SetRangeScriptPosition(uint32_t script, CUndoGroup* group, const CTextPosition& a,
                                            const CTextPosition& b) {
  // Checked before the cast so that only the values 0 to 2 become a ScriptPosition; others are
  // ignored.
  if (script > 2) return;
  const auto position = static_cast<ScriptPosition>(script);
  ApplyToRunsInRange(group, a, b, [position](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln,
                                             int32_t i) { SetRunScript(r, f, l, position, g, ln, i); });
}

void CEditParagraph::SetRangeBoldItalic(bool bold, bool italic, bool nameMatching, CFontSubstitution* substitution,
                                        CUndoGroup* group, const CTextPosition& a, const CTextPosition& b) {
  // Looked up once for the whole range and passed to each run's style change, null if the
  // paragraph has no model.
  CTextEditPage* model = GetParagraphModel(this);
  ApplyToRunsInRange(group, a, b, [=](CTextRun* r, int32_t f, int32_t l, CUndoGroup* g, CEditLine* ln, int32_t i) {
    SetRunStyle(r, f, l, bold, italic, nameMatching, model, substitution, g, ln, i);
  });
}

}  // namespace textedit
