/*
 * Finds a caret by walking down from page to character, choosing one child at a time with Choose.
 * Blocks compete by straight-line distance, paragraphs and lines by vertical distance, and items,
 * segments and characters by horizontal distance. The page point is put into the direction's frame
 * first, and that frame point is handed down together with the frame. A level writes its part of
 * the cursor before the next one runs, so a level without children ends the walk and leaves the
 * deeper fields at their empty values.
 */
#include "textedit/layout/engine/position_at_point.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

// The outside distances of a point to a box along x and y.
struct Distance {
  float dx = 0.0f;
  float dy = 0.0f;
  bool Inside() const { return std::fabs(dx) <= kAxisTolerance && std::fabs(dy) <= kAxisTolerance; }
};

// For a span of 10 to 20, the value 5 gives 5, 26 gives 6 and 15 gives 0.
float Outside(float v, float lo, float hi) {
  if (v < lo) return lo - v;
  if (v > hi) return v - hi;
  return 0.0f;
}

// The box is a copy so that it can be normalized; Outside needs its lower edge not above its upper
// one.
Distance Measure(CPdfiumRect box, const CPdfiumPoint& p) {
  box.Normalize();
  return {Outside(p.x, box.left, box.right), Outside(p.y, box.bottom, box.top)};
}

// kX and kY rank boxes by one axis alone, so a point far to the right of a column of lines still
// picks its line by height.
enum class Metric { kX, kY, kStraight };

float Value(const Distance& d, Metric metric) {
  switch (metric) {
    case Metric::kX:
      return d.dx;
    case Metric::kY:
      return d.dy;
    default:
      return std::sqrt(d.dx * d.dx + d.dy * d.dy);
  }
}

// The index of the first box holding p, else of the nearest one by the
// metric (the first of equally near ones); -1 without boxes.
template <typename BoxOf>
int32_t Choose(int32_t count, const CPdfiumPoint& p, Metric metric, const BoxOf& boxOf) {
  int32_t best = -1;
  float bestValue = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const Distance d = Measure(boxOf(i), p);
    // Holding needs both axes even when the metric uses one: a box at metric distance 0 is only
    // remembered, and a later box that holds the point still wins.
    if (d.Inside()) return i;
    const float v = Value(d, metric);
    if (best < 0 || v < bestValue) {
      best = i;
      bestValue = v;
    }
  }
  return best;
}

int32_t IndexOfBlock(const CBaseLineDirection* direction, const CBaseBlock* block) {
  if (!direction) return -1;
  for (size_t i = 0; i < direction->blocks.size(); ++i)
    if (direction->blocks[i].get() == block) return static_cast<int32_t>(i);
  return -1;
}

// The block fields of an otherwise empty cursor.
CTextCursor CursorForBlock(CBaseBlock* block) {
  CTextCursor cursor;
  cursor.block = block;
  cursor.direction = block ? block->owner : nullptr;
  cursor.page = GetOwnerModel(block);
  cursor.blockIndex = IndexOfBlock(cursor.direction, block);
  return cursor;
}

// Picks the paragraph of the block for the frame point (vertical distance)
// and fills the rest of the cursor.
void FillFromBlock(CTextCursor* cursor, CBaseBlock* block, const CPdfiumPoint& p, const CPdfiumMatrix& frame) {
  const int32_t n = static_cast<int32_t>(block->paragraphs.size());
  const int32_t chosen = Choose(n, p, Metric::kY, [&](int32_t i) {
    return GetElementExtent(block->paragraphs[static_cast<size_t>(i)].get());
  });
  if (chosen < 0) return;
  cursor->position.SetBlock(block, chosen);
  PositionAtPointInParagraph(cursor, p, cursor->position.paragraph, frame);
}

// The run index of character k of segment s (k may be -1 or -2).
int32_t RunCharIndex(const CTextRun* run, int32_t s, int32_t k) {
  // Segment 0 starts the run, so its index is already the run's, and -1 or -2 passes through for
  // the caller to clamp.
  if (s == 0) return k;
  if (s < 0 || s >= static_cast<int32_t>(run->Segments().size())) return 0;
  return run->GetSegmentStart(s, k);
}

void ChooseInSpaceItem(CTextCursor* cursor, const CPdfiumPoint& p, const CPdfiumMatrix& frame, uint32_t layoutKind) {
  CEditLine* line = cursor->position.line;
  const CTextRun* item = cursor->position.item;
  const int32_t index = cursor->position.itemIndex;
  const int32_t n = GetNonTextItemCharCount(line, item, index);
  if (n <= 0) return;
  float w = item->width;
  // In layout kind 4 the stored width is replaced by the limit measured against the word before;
  // without such a word the width is 0 and the first slot is taken.
  if (layoutKind == 4) {
    const CTextRun* previous = index > 0 ? line->items[static_cast<size_t>(index - 1)].get() : nullptr;
    w = previous && previous->IsWord() ? item->GetGapSpaceLimit(previous) : 0.0f;
  }
  // The n slots follow each other along the advance, which the frame maps
  // onto +x: slot k spans x0 + k s .. x0 + (k + 1) s. The slot nearest to
  // p along x (the first of two that touch it) is found without visiting
  // every slot, so a gap standing for very many spaces costs nothing more.
  const float s = std::fabs(w / static_cast<float>(n));
  const CPdfiumPoint origin = item->GetStartPoint();
  const float x0 = frame.Transform(origin).x;
  int32_t k = 0;
  // With 4 slots of width 5 from x0 100, x 112 gives t 2.4 and slot 2, while x 110 gives t 2 and
  // slot 1, the earlier of the two it touches.
  const double t = s > 0.0f ? (static_cast<double>(p.x) - x0) / s : 0.0;
  // Clamped while still a double, since converting a value beyond the int32_t range is undefined;
  // x 500 in that example ends at slot 3.
  if (t > 0.0) k = static_cast<int32_t>(std::min<double>(static_cast<double>(n) - 1.0, std::ceil(t) - 1.0));
  cursor->position.charIndex = k;
}

void ChooseInTextRun(CTextCursor* cursor, const CPdfiumPoint& p, const CPdfiumMatrix& frame, CScaleRecord* scale) {
  const CTextRun* run = cursor->position.item;
  const CSegmentList& segments = run->Segments();
  const int32_t s = Choose(static_cast<int32_t>(segments.size()), p, Metric::kX, [&](int32_t i) {
    return GetSegmentBounds(segments[static_cast<size_t>(i)], frame, scale);
  });
  const CTextRunSegment& segment = segments[static_cast<size_t>(s)];
  const int32_t length = segment.Length();
  int32_t index = 0;
  // A segment without characters has no box to test; in segment 0 both values end as -1.
  if (length <= 0) {
    index = p.x < 0.0f ? -2 : -1;
  } else {
    const int32_t k = Choose(length, p, Metric::kX, [&](int32_t i) { return GetSegmentCharBox(segment, i, frame); });
    CPdfiumRect box = GetSegmentCharBox(segment, k, frame);
    box.Normalize();
    // The half of the character decides the side: for a box from 100 to 110, x 105 puts the caret
    // after character k and 104 before it, which for k 0 gives -1.
    index = p.x >= box.left + (box.right - box.left) * 0.5f ? k : k - 1;
  }
  const int32_t c = RunCharIndex(run, s, index);
  cursor->position.charIndex = c < 0 ? -1 : c;
}

}  // namespace

void PositionAtPointInParagraph(CTextCursor* cursor, const CPdfiumPoint& framePoint, CEditParagraph* paragraph,
                                const CPdfiumMatrix& frame) {
  if (!cursor || !paragraph) return;
  const CPdfiumPoint& p = framePoint;
  const int32_t lineCount = static_cast<int32_t>(paragraph->lines.size());
  const int32_t l = Choose(lineCount, p, Metric::kY, [&](int32_t i) {
    return GetElementBounds(paragraph->lines[static_cast<size_t>(i)].get());
  });
  if (l < 0) return;
  CTextPosition& position = cursor->position;
  position.SetLine(paragraph, l);
  CEditLine* line = position.line;
  const CTextEditPage* model = GetParagraphModel(paragraph);
  const float vVert = model ? model->GetVerticalDescent() : CTextEditPage::kDefaultSettings[6];
  const float vHorz = model ? model->GetHorizontalDescent() : CTextEditPage::kDefaultSettings[5];
  CScaleRecord scale;
  InitCachedScaleRecord(&scale, paragraph->IsVertical(), vVert, vHorz);
  const int32_t itemCount = static_cast<int32_t>(line->items.size());
  const int32_t k = Choose(itemCount, p, Metric::kX, [&](int32_t i) {
    return line->items[static_cast<size_t>(i)]->GetLineBox(frame, &scale);
  });
  if (k < 0) return;
  // ResolveElement turns the index into the item pointer read below, and charIndex starts at -1
  // because the space chooser may return without setting it.
  position.itemIndex = k;
  position.ResolveElement();
  position.charIndex = -1;
  if (!position.item->IsWord())
    ChooseInSpaceItem(cursor, p, frame, paragraph->GetLayoutKind());
  else
    ChooseInTextRun(cursor, p, frame, &scale);
}

CTextCursor PositionAtPointInBlock(CBaseBlock* block, const CPdfiumPoint& point) {
  CTextCursor cursor = CursorForBlock(block);
  if (!block) return cursor;
  const CPdfiumMatrix frame = GetDirectionFrame(block->owner);
  FillFromBlock(&cursor, block, frame.Transform(point), frame);
  return cursor;
}

CTextCursor PositionAtPointInDirection(CBaseLineDirection* direction, const CPdfiumPoint& point) {
  CTextCursor cursor;
  if (!direction) return cursor;
  cursor.page = direction->page;
  cursor.direction = direction;
  const CPdfiumMatrix frame = GetDirectionFrame(direction);
  const CPdfiumPoint p = frame.Transform(point);
  const int32_t b = Choose(static_cast<int32_t>(direction->blocks.size()), p, Metric::kStraight, [&](int32_t i) {
    CBaseBlock* block = direction->blocks[static_cast<size_t>(i)].get();
    // Missing bounds are computed here and stored in the block, so this lookup can change the
    // block's cached bounds.
    if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
    return block->bounds;
  });
  if (b < 0) return cursor;
  CBaseBlock* block = direction->blocks[static_cast<size_t>(b)].get();
  cursor.blockIndex = b;
  cursor.block = block;
  FillFromBlock(&cursor, block, p, frame);
  return cursor;
}

CTextCursor PositionAtPointOnPage(CTextEditPage* page, const CPdfiumPoint& point) {
  if (!page) return CTextCursor();
  if (CBaseBlock* block = page->HitTestBlock(point, 1.0f)) {
    CTextCursor cursor = PositionAtPointInBlock(block, point);
    // A hit block may still yield no complete caret, for instance without paragraphs; the search
    // over all directions then takes over.
    if (cursor.position.IsValid(block)) return cursor;
  }
  const auto& directions = page->GetDirections();
  if (directions.empty()) return CTextCursor();
  struct Candidate {
    CTextCursor cursor;
    float distance = FLT_MAX;
  };
  std::vector<Candidate> candidates;
  for (const auto& direction : directions) {
    Candidate candidate{PositionAtPointInDirection(direction.get(), point), FLT_MAX};
    const CTextCursor& c = candidate.cursor;
    // Only a caret complete down to its item gets a real distance; others keep FLT_MAX and sort
    // last.
    if (c.block && c.position.paragraph && c.position.line && c.position.item && c.position.IsValid(c.block)) {
      const CPdfiumPoint q = c.GetCaretPoint();
      candidate.distance = std::hypot(q.x - point.x, q.y - point.y);
    }
    candidates.push_back(candidate);
  }
  // The stable sort keeps the directions' order among equal distances, and if none gave a full
  // caret the first direction's partial cursor is returned.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  return candidates.front().cursor;
}

}  // namespace textedit
