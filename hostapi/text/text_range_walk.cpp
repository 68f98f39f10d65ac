/*
 * Gathers what lies between two carets of one page model: selection quads, text, and underline or
 * strike-out segments. The collectors share one walk, which checks both carets, puts them in order
 * and hands a visitor one block at a time with its start and end position; they differ only in
 * what their visitor appends. The remaining functions produce carets, from the whole text of a
 * page, from two points or from a hit test. Nothing is kept between calls, and the output
 * containers are appended to, not cleared.
 */
#include "hostapi/text/text_range_walk.h"

#include <cmath>
#include <new>

#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

namespace {

constexpr uint32_t kInvalidArgument = 0x80070057;
constexpr uint32_t kOutOfMemory = 0x8007000E;

int32_t DirectionIndex(const CTextEditPage* model, const CBaseLineDirection* direction) {
  const auto& directions = model->GetDirections();
  for (size_t i = 0; i < directions.size(); ++i)
    if (directions[i].get() == direction) return static_cast<int32_t>(i);
  return -1;
}

CPagePosition BlockStart(CBaseBlock* block) {
  CTextCursor cursor;
  cursor.block = block;
  cursor.SetBlockStart();
  return cursor.position;
}

CPagePosition BlockEnd(CBaseBlock* block) {
  CTextCursor cursor;
  cursor.block = block;
  cursor.SetBlockEnd();
  return cursor.position;
}

// Blocks first..last of the direction record, each with its part of the
// range: from `from` in the first block when given, to `to` in the last.
void VisitBlocks(CBaseLineDirection* direction, size_t first, size_t last, const CPagePosition* from,
                 const CPagePosition* to, const RangeBlockVisit& visit) {
  for (size_t i = first; i <= last && i < direction->blocks.size(); ++i) {
    CBaseBlock* block = direction->blocks[i].get();
    // A block without paragraphs has no caret to offer and is passed over, even as the first or
    // last one; `from` or `to` then goes unused.
    if (block->paragraphs.empty()) continue;
    // For blocks 1 to 3, block 1 runs from `from` to its end, block 2 is whole and block 3 runs
    // from its start to `to`. When first equals last, both limits apply to the one block.
    const CPagePosition s = (i == first && from) ? *from : BlockStart(block);
    const CPagePosition e = (i == last && to) ? *to : BlockEnd(block);
    visit(block, s, e);
  }
}

uint32_t WalkCheckedRange(const CTextCursor& a, const CTextCursor& b, const RangeBlockVisit& visit);

CPdfiumMatrix FrameOf(const CBaseBlock* block) {
  return block->owner ? MakeDirectionTransform(block->owner->vectors) : CPdfiumMatrix();
}

// The paragraphs' results of one block query in reading order: the
// engine hands the last paragraph first.
template <typename T, typename Query>
void QueryInOrder(CBaseBlock* block, const CPagePosition& s, const CPagePosition& e, std::vector<T>* out,
                  const Query& query) {
  std::vector<std::vector<T>> pieces;
  block->QueryRange(s, e, [&](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y,
                              const CPdfiumMatrix& frame) {
    pieces.emplace_back();
    query(p, x, y, frame, &pieces.back());
  });
  // Three paragraphs arrive as 3, 2, 1 and are appended as 1, 2, 3; the entries inside a paragraph
  // keep the order the query gave them.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out->insert(out->end(), it->begin(), it->end());
}

}  // namespace

bool IsCursorOfModel(const CTextCursor& cursor) {
  if (!cursor.page || !cursor.direction || !cursor.block) return false;
  if (DirectionIndex(cursor.page, cursor.direction) < 0) return false;
  if (cursor.block->owner != cursor.direction) return false;
  if (!cursor.IsValid()) return false;
  // A caret of the block must stand in one of its paragraphs.
  return cursor.position.paragraph != nullptr;
}

// Both carets must name the same page, since the walk looks up both direction records in one list.
// What a visitor appended before an exception stays in the caller's container.
uint32_t WalkTextRange(const CTextCursor& a, const CTextCursor& b, const RangeBlockVisit& visit) {
  if (!IsCursorOfModel(a) || !IsCursorOfModel(b) || a.page != b.page) return kInvalidArgument;
  try {
    return WalkCheckedRange(a, b, visit);
  } catch (const CTextEditError&) {
    // The checks above should leave the engine nothing to refuse.
    return kInvalidArgument;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

namespace {

uint32_t WalkCheckedRange(const CTextCursor& a, const CTextCursor& b, const RangeBlockVisit& visit) {
  // From here on s is the earlier caret and e the later one, so a selection dragged backwards
  // gives the same blocks in the same order.
  const bool reversed = b.IsLess(a);
  const CTextCursor& s = reversed ? b : a;
  const CTextCursor& e = reversed ? a : b;
  const size_t sb = static_cast<size_t>(s.blockIndex);
  const size_t eb = static_cast<size_t>(e.blockIndex);
  if (s.direction == e.direction) {
    if (sb <= eb) VisitBlocks(s.direction, sb, eb, &s.position, &e.position, visit);
    return 0;
  }
  const int32_t sg = DirectionIndex(s.page, s.direction);
  const int32_t eg = DirectionIndex(s.page, e.direction);
  if (sg < 0 || eg < 0) return kInvalidArgument;
  const auto& directions = s.page->GetDirections();
  for (int32_t g = sg; g <= eg; ++g) {
    CBaseLineDirection* direction = directions[static_cast<size_t>(g)].get();
    // An empty record would make size() - 1 wrap around to the largest size_t.
    if (direction->blocks.empty()) continue;
    const size_t first = g == sg ? sb : 0;
    const size_t last = g == eg ? eb : direction->blocks.size() - 1;
    // With s in record 1, block 2 and e in record 3, block 0, record 1 is visited from block 2 to
    // its last, record 2 whole, and record 3 only in block 0 up to e.
    VisitBlocks(direction, first, last, g == sg ? &s.position : nullptr, g == eg ? &e.position : nullptr, visit);
  }
  return 0;
}

}  // namespace

uint32_t CollectRangeQuads(const CTextCursor& a, const CTextCursor& b, std::vector<PdfQuad>* quads) {
  return WalkTextRange(a, b, [&](CBaseBlock* block, const CPagePosition& s, const CPagePosition& e) {
    std::vector<CSelectionQuad> found;
    QueryInOrder(block, s, e, &found,
                 [](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y, const CPdfiumMatrix& frame,
                    std::vector<CSelectionQuad>* out) { p->GetSelectionQuads(x, y, frame, out); });
    for (const CSelectionQuad& q : found) {
      PdfQuad quad{};
      for (int i = 0; i < 4; ++i) quad.points[i] = {q.points[i].x, q.points[i].y};
      quads->push_back(quad);
    }
  });
}

uint32_t CollectRangeText(const CTextCursor& a, const CTextCursor& b, std::wstring* text) {
  // Only the pointer is copied before the carets are checked; it is read through inside the
  // visitor, which runs after the check.
  const CTextEditPage* model = a.page;
  return WalkTextRange(a, b, [&](CBaseBlock* block, const CPagePosition& s, const CPagePosition& e) {
    // The test is on the whole string: text the caller passes in already earns a separator before
    // the first part, while an empty first part in an empty string earns none before the second.
    if (!text->empty()) text->append(model->GetLineSeparator().ToStdWString());
    text->append(GetTextBetween(block, s, e).ToStdWString());
  });
}

uint32_t CollectRangeDecorations(const CTextCursor& a, const CTextCursor& b, bool underline,
                                 std::vector<PdfDecorationSegment>* segments) {
  return WalkTextRange(a, b, [&](CBaseBlock* block, const CPagePosition& s, const CPagePosition& e) {
    std::vector<CDecorationLine> found;
    QueryInOrder(block, s, e, &found,
                 [underline](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y,
                             const CPdfiumMatrix& frame, std::vector<CDecorationLine>* out) {
                   p->GetDecorationLines(x, y, frame, out, underline);
                 });
    for (const CDecorationLine& l : found) segments->push_back({l.x0, l.y0, l.x1, l.y1, l.thickness});
  });
}

bool GetTextStartAndEnd(CTextEditPage* model, CTextCursor* start, CTextCursor* end) {
  if (!model) return false;
  CBaseBlock* first = nullptr;
  CBaseBlock* last = nullptr;
  for (const auto& direction : model->GetDirections()) {
    if (direction->blocks.empty()) continue;
    if (!first) first = direction->blocks.front().get();
    last = direction->blocks.back().get();
  }
  if (!first) return false;
  start->InitFromPagePosition(BlockStart(first), first);
  end->InitFromPagePosition(BlockEnd(last), last);
  return true;
}

uint32_t GetCaretsBetweenPoints(CTextEditPage* model, const CPdfiumPoint& p1, const CPdfiumPoint& p2,
                                CTextCursor* a, CTextCursor* b) {
  constexpr uint32_t kNoText = 0x80131501;
  CTextCursor start, end;
  if (!GetTextStartAndEnd(model, &start, &end)) return kNoText;
  const CTextCursor q1 = PositionAtPointInDirection(start.direction, p1);
  const CTextCursor& from = q1.IsValid() ? q1 : start;
  // p2 is searched in the record of the first caret, not in the whole page. The two carets are not
  // put in order here; WalkTextRange does that.
  const CTextCursor q2 = PositionAtPointInDirection(from.direction, p2);
  if (!q2.IsValid()) return kNoText;
  *a = from;
  *b = q2;
  return 0;
}

bool HitTestCaret(CTextEditPage* model, const CPdfiumPoint& point, float tolerance, CTextCursor* out) {
  if (!model) return false;
  const float t = std::fabs(tolerance);
  CBaseBlock* block = model->HitTestBlock(point, t);
  if (!block) return false;
  CTextCursor cursor = PositionAtPointInBlock(block, point);
  if (!cursor.IsValid() || !cursor.position.line) return false;
  // Line boxes lie in the block's line frame, so the point is taken there before it is compared;
  // turned text then needs no separate case.
  const CPdfiumPoint p = FrameOf(block).Transform(point);
  CPdfiumRect box = GetElementBounds(cursor.position.line);
  box.Normalize();
  // The caret nearest to the point can still be far away, for instance beside a short line. With t
  // = 3 and a box from 100 to 200, x = 202 is accepted and 204 refused.
  if (p.x < box.left - t || p.x > box.right + t || p.y < box.bottom - t || p.y > box.top + t) return false;
  *out = cursor;
  return true;
}

}  // namespace textedit
