/*
 * Keeps a caret between characters: the position's charIndex names the character in front of the
 * caret, and -1 puts the caret before the first character of the run. Line, paragraph and block
 * ends are reached by stepping the position itself, while previous and next line go through
 * geometry: a target point is computed and the cursor is rebuilt from it. Word moves ask the
 * segmenter when the page has one and otherwise go from run to run. The Init functions set page,
 * direction, block and index together with the position, and moves, order tests and validity rely
 * on these agreeing, so a cursor is placed before it is moved.
 */
#include "textedit/layout/engine/text_cursor.h"

#include <algorithm>
#include <memory>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/word_boundary.h"

namespace textedit {

namespace {

// Linear search by pointer identity; -1 when the block is not in the list, which validity checks
// reject later.
int32_t IndexIn(const std::vector<std::unique_ptr<CBaseBlock>>& list, const CBaseBlock* b) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == b) return static_cast<int32_t>(i);
  return -1;
}

// The page is dereferenced without a test, so callers check it first.
int32_t DirectionIndex(const CTextEditPage* page, const CBaseLineDirection* d) {
  const auto& list = page->GetDirections();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == d) return static_cast<int32_t>(i);
  return -1;
}

// The point after character `c` of a run (its first character's origin
// for -1, the run's end past its last).
CPdfiumPoint CharPoint(const CTextRun* run, int32_t c) { return run->GetCharOrigin(c, nullptr); }

CWordSegmenter* SegmenterOf(const CTextEditPage* page) {
  return page ? page->GetWordSegmenter().get() : nullptr;
}

}  // namespace

// Derives the outer fields from the block alone, so they match each other whatever the cursor held
// before. Without a direction record the index becomes -1.
void CTextCursor::FillFromBlock(CBaseBlock* b) {
  block = b;
  page = GetOwnerModel(b);
  direction = b ? b->owner : nullptr;
  blockIndex = direction ? IndexIn(direction->blocks, b) : -1;
}

void CTextCursor::InitFromPagePosition(const CPagePosition& p, CBaseBlock* b) {
  position = p;
  FillFromBlock(b);
}

// The assignment through the base type replaces just the CTextPosition part, so paragraph and
// paragraph index have to be set afterwards. The index is found by searching the block and stays
// -1 when the paragraph is not listed there.
void CTextCursor::InitFromLinePosition(const CTextPosition& p, CEditParagraph* paragraph) {
  static_cast<CTextPosition&>(position) = p;
  position.paragraph = paragraph;
  CBaseBlock* b = paragraph ? paragraph->block : nullptr;
  position.paragraphIndex = -1;
  if (b) {
    for (size_t i = 0; i < b->paragraphs.size(); ++i)
      if (b->paragraphs[i].get() == paragraph) position.paragraphIndex = static_cast<int32_t>(i);
  }
  FillFromBlock(b);
}

// With charIndex at 0 or more the caret's own position already names the character before it, so
// it is returned as it stands. At -1 the character belongs to the element before, which is reached
// on a copy; neither the cursor nor the output changes when that step fails. Example: in a run of
// 5 characters, index 2 returns character 2, index -1 goes to the previous element, and index 5 is
// out of range and fails.
bool CTextCursor::GetCharBefore(CPagePosition* out) const {
  const CTextRun* item = position.item;
  if (!item) return false;
  const int32_t c = position.charIndex;
  const int32_t count = position.GetElementCharCount();
  if (count > 0 && c >= 0) {
    if (c >= count) return false;
    *out = position;
    return true;
  }
  if (c != -1) return false;
  CPagePosition copy = position;
  if (!copy.MoveToPreviousElement()) return false;
  *out = copy;
  return true;
}

// One step forward turns "caret after character n" into the position of the next character. The
// step runs on a copy and is named through the base class, so that version is used whatever the
// derived class declares.
bool CTextCursor::GetCharAfter(CPagePosition* out) const {
  CPagePosition copy = position;
  if (!copy.CTextPosition::StepForward()) return false;
  *out = copy;
  return true;
}

// Compares just the CTextPosition part, because the callers save their earlier position as that
// base type. Their result therefore tells whether the caret moved, not whether a target exists: a
// line-start move at the line start returns false.
bool CTextCursor::InnerChanged(const CTextPosition& before) const {
  return !static_cast<const CTextPosition&>(position).IsEqual(before);
}

bool CTextCursor::Move(int32_t kind) {
  switch (kind) {
    case kMoveLineStart:
      return MoveToLineStart();
    case kMoveLineEnd:
      return MoveToLineEnd();
    case kMoveParagraphStart:
      return MoveToParagraphStart();
    case kMoveParagraphEnd:
      return MoveToParagraphEnd();
    case kMovePreviousLine:
      return MoveToPreviousLine();
    case kMoveNextLine:
      return MoveToNextLine();
    case kMovePreviousWordStart:
      return MoveToPreviousWordStart();
    case kMoveNextWordStart:
      return MoveToNextWordStart();
    case kMoveWordStart:
      return MoveToWordStart();
    case kMoveWordEnd:
      return MoveToWordEnd();
    case kMoveBlockStart:
      return MoveToBlockStart();
    case kMoveBlockEnd:
      return MoveToBlockEnd();
    default:
      return false;
  }
}

// The whole cursor is replaced, outer fields included, and the result is true even when the caret
// ends up where it was.
bool CTextCursor::MoveToPoint(const CPdfiumPoint& point) {
  *this = PositionAtPointInBlock(block, point);
  return true;
}

bool CTextCursor::MoveToLineStart() {
  const CTextPosition before = position;
  position.MoveToLineStart();
  return InnerChanged(before);
}

bool CTextCursor::MoveToLineEnd() {
  const CTextPosition before = position;
  position.MoveToLineEnd();
  return InnerChanged(before);
}

// The position's own "block" moves work within its current paragraph, which is why they serve here
// as paragraph moves.
bool CTextCursor::MoveToParagraphStart() {
  const CTextPosition before = position;
  position.MoveToBlockStart();
  return InnerChanged(before);
}

bool CTextCursor::MoveToParagraphEnd() {
  const CTextPosition before = position;
  position.MoveToBlockEnd();
  return InnerChanged(before);
}

// The first paragraph has to be selected before the move, since the move stays within the selected
// paragraph.
void CTextCursor::SetBlockStart() {
  position.SetBlock(block, 0);
  position.MoveToBlockStart();
}

// Selects the last paragraph, then goes to its end. An empty or null block gives index 0 instead
// of -1.
void CTextCursor::SetBlockEnd() {
  const int32_t n = block ? static_cast<int32_t>(block->paragraphs.size()) : 0;
  position.SetBlock(block, n > 0 ? n - 1 : 0);
  position.MoveToBlockEnd();
}

bool CTextCursor::MoveToBlockStart() {
  const CTextPosition before = position;
  SetBlockStart();
  return InnerChanged(before);
}

bool CTextCursor::MoveToBlockEnd() {
  const CTextPosition before = position;
  SetBlockEnd();
  return InnerChanged(before);
}

// Prefers the start of the following character, so at a run boundary the caret is drawn at the
// next run and not at the end of the previous one. With nothing following, it takes the point
// after the character before: in a final run of 5 characters with charIndex 4, that is point 5,
// the run's end. A caret at -1 looks to the previous element, and the metrics' point is the last
// resort.
CPdfiumPoint CTextCursor::GetCaretPoint() const {
  CPagePosition copy = position;
  if (copy.CTextPosition::StepForward() && copy.item) return CharPoint(copy.item, copy.charIndex);
  if (position.item) {
    if (position.GetElementCharCount() > 0 && position.charIndex >= 0)
      return CharPoint(position.item, position.charIndex + 1);
    if (position.charIndex == -1) {
      CPagePosition back = position;
      if (back.MoveToPreviousElement() && back.item) return CharPoint(back.item, back.charIndex + 1);
    }
  }
  CPdfiumPoint point;
  GetCaretMetrics(&point, nullptr);
  return point;
}

float CTextCursor::GetCaretMetrics(CPdfiumPoint* point, CPdfiumTextObject** textObject) const {
  if (textObject) *textObject = nullptr;
  *point = CPdfiumPoint{0.0f, 0.0f};
  CEditLine* line = position.line;
  if (!line || !position.paragraph) return 0.0f;
  // With no run to measure, height and point come from the line's bounds. The baseline lies a
  // descent fraction above the bottom: for a bottom of 100, a top of 112 and a fraction of 0.25, y
  // is 103 and the height 12.
  if (line->items.empty() || !position.item) {
    const CPdfiumRect bounds = GetElementBounds(line);
    float f = page ? page->GetSetting(EditSetting::kHorizontalDescent) : CTextEditPage::kDefaultSettings[SettingIndex(EditSetting::kHorizontalDescent)];
    if (direction && !AreDirectionsParallel(direction->vectors.xAxis, direction->vectors.advance))
      f = page ? page->GetSetting(EditSetting::kVerticalDescent) : CTextEditPage::kDefaultSettings[SettingIndex(EditSetting::kVerticalDescent)];
    // The line's bounds are in its direction frame: the point goes back
    // to the page.
    const CPdfiumPoint framePoint{bounds.left, bounds.bottom + f * (bounds.top - bounds.bottom)};
    *point = GetLineFrame(line).GetInverse().Transform(framePoint);
    return bounds.top - bounds.bottom;
  }
  float height = 0.0f;
  CPdfiumTextObject* best = nullptr;
  // Lets the first segment be taken whatever its size, so a text object is chosen even at size 0.
  // Later ones must be strictly larger: sizes 10, 14, 14 give height 14 and the object of the
  // second segment.
  bool first = true;
  for (const auto& run : line->items) {
    for (const CTextRunSegment& segment : run->Segments()) {
      const float size = GetSegmentFontSize(segment);
      if (first || size > height) {
        height = size;
        best = EntryTextObject(segment.entry);
        first = false;
      }
    }
  }
  if (textObject) *textObject = best;
  *point = CharPoint(position.item, position.charIndex + 1);
  return height;
}

void CTextCursor::GetCaretLine(CPdfiumPoint* start, CPdfiumPoint* end, float scale) const {
  CPdfiumPoint p;
  CPdfiumTextObject* t = nullptr;
  const float h = GetCaretMetrics(&p, &t);
  const float vVert = page ? page->GetSetting(EditSetting::kVerticalDescent) : CTextEditPage::kDefaultSettings[SettingIndex(EditSetting::kVerticalDescent)];
  const float vHorz = page ? page->GetSetting(EditSetting::kHorizontalDescent) : CTextEditPage::kDefaultSettings[SettingIndex(EditSetting::kHorizontalDescent)];
  CScaleRecord record;
  // The extent is worked out in the text object's own space, so the page point is taken back
  // through the inverse text matrix, and the same matrix is handed on with it. The size is then
  // the object's unscaled font size, not the caret height.
  if (t && position.item) {
    const CPdfiumMatrix m = t->GetTextMatrix();
    const CPdfiumPoint origin = m.GetInverse().Transform(CharPoint(position.item, position.charIndex + 1));
    InitScaleRecordFromFont(&record, t->GetFont(), vVert, vHorz);
    GetCharExtentPoints(record, m, origin, start, end, t->GetFontSize(), scale);
    return;
  }
  // Without a text object there is no matrix or font: the page point is used under the identity
  // matrix, with the caret height as the size and the direction deciding between vertical and
  // horizontal.
  const bool vertical = direction && !AreDirectionsSame(direction->vectors.xAxis, direction->vectors.advance);
  InitScaleRecord(&record, vertical, vVert, vHorz);
  GetCharExtentPoints(record, CPdfiumMatrix(), p, start, end, h, scale);
}

void CTextCursor::GetCharCaretLine(bool trailing, CPdfiumPoint* start, CPdfiumPoint* end, float scale) const {
  CPagePosition character;
  if (trailing ? GetCharBefore(&character) : GetCharAfter(&character)) {
    GetRunCaretLine(character, trailing, start, end, scale);
    return;
  }
  GetCaretLine(start, end, scale);
}

// Keeps the caret's coordinate along the line and replaces the one across it. In the direction
// frame, a caret at x 50 and a target line from 100 to 112 give (50, 106), which is then turned
// back into a page point. Working in the frame makes this hold for rotated or vertical text too.
CPdfiumPoint CTextCursor::GetLineTargetPoint(const CTextCursor& reference, int32_t lineIndex) const {
  const CPdfiumPoint p = GetCaretPoint();
  CTextCursor copy = reference;
  copy.position.SetLine(copy.position.paragraph, lineIndex);
  copy.position.MoveToLineEnd();
  CPdfiumRect bounds;
  if (copy.position.line) bounds = GetElementBounds(copy.position.line);
  const CBaseLineDirection* d = position.paragraph ? position.paragraph->GetLineDirection() : direction;
  const CPdfiumMatrix frame = d ? MakeDirectionTransform(d->vectors) : CPdfiumMatrix();
  CPdfiumPoint q = frame.Transform(p);
  q.y = (bounds.bottom + bounds.top) * 0.5f;
  return frame.GetInverse().Transform(q);
}

// From the first line of a paragraph the target is the last line of the paragraph before; moving
// the copy to that paragraph's end yields its line index. The target is computed in full before
// the cursor is overwritten, since it depends on the current caret point. On the first line of the
// first paragraph nothing changes.
bool CTextCursor::MoveToPreviousLine() {
  CPdfiumPoint target;
  if (position.lineIndex > 0) {
    target = GetLineTargetPoint(*this, position.lineIndex - 1);
  } else {
    if (position.paragraphIndex < 1) return false;
    CTextCursor copy = *this;
    copy.position.SetBlock(block, position.paragraphIndex - 1);
    copy.position.MoveToBlockEnd();
    target = GetLineTargetPoint(copy, copy.position.lineIndex);
  }
  *this = PositionAtPointInBlock(block, target);
  return true;
}

// Mirrors the previous-line move: past the last line it aims at the first line of the next
// paragraph, and fails in the last paragraph.
bool CTextCursor::MoveToNextLine() {
  CPdfiumPoint target;
  const int32_t lines = position.paragraph ? static_cast<int32_t>(position.paragraph->lines.size()) : 0;
  if (position.lineIndex < lines - 1) {
    target = GetLineTargetPoint(*this, position.lineIndex + 1);
  } else {
    const int32_t paragraphs = block ? static_cast<int32_t>(block->paragraphs.size()) : 0;
    if (position.paragraphIndex >= paragraphs - 1) return false;
    CTextCursor copy = *this;
    copy.position.SetBlock(block, position.paragraphIndex + 1);
    copy.position.MoveToBlockStart();
    target = GetLineTargetPoint(copy, copy.position.lineIndex);
  }
  *this = PositionAtPointInBlock(block, target);
  return true;
}

bool CTextCursor::MoveToPreviousWordStart() {
  if (CWordSegmenter* segmenter = SegmenterOf(page)) {
    if (!FindWordBoundary(segmenter, this, true, false, true)) return false;
    // A caret index names the character before the caret, so the index left by the search is
    // lowered by one: 4 becomes 3, in front of character 4, and 0 becomes -1, the start of the
    // run.
    position.charIndex -= 1;
    return true;
  }
  // Steps back at least once, then on over blank runs, and goes to the start of the run reached.
  // The index is set to -1 even when the step fails, so a false result can still leave the caret
  // moved within its run.
  bool stepped = false;
  for (;;) {
    stepped = position.StepBackward();
    if (!stepped || !position.item || !position.item->IsBlank()) break;
  }
  position.charIndex = -1;
  return stepped;
}

bool CTextCursor::MoveToNextWordStart() {
  if (CWordSegmenter* segmenter = SegmenterOf(page)) {
    if (!FindWordBoundary(segmenter, this, false, true, true)) return false;
    position.charIndex -= 1;
    return true;
  }
  for (;;) {
    if (!position.StepToNextItem()) {
      // With no further item the caret goes to the end of the current run although the move
      // reports false.
      if (position.item) position.charIndex = position.GetElementCharCount() - 1;
      return false;
    }
    if (position.item && !position.item->IsBlank()) break;
  }
  position.charIndex = -1;
  return true;
}

bool CTextCursor::MoveToWordStart() {
  if (!position.item) return false;
  if (CWordSegmenter* segmenter = SegmenterOf(page)) {
    if (!FindWordBoundary(segmenter, this, false, false, true)) return false;
    position.charIndex -= 1;
    return true;
  }
  if (position.charIndex < 0) return false;
  position.charIndex = -1;
  return true;
}

// The segmenter's index is kept as it is, because a caret at a word's end stands after that
// character. Without a segmenter the last index of the run is the end; an empty run gives -1, so
// the caret stays and the result is false.
bool CTextCursor::MoveToWordEnd() {
  if (!position.item) return false;
  if (CWordSegmenter* segmenter = SegmenterOf(page)) return FindWordBoundary(segmenter, this, false, false, false);
  const int32_t last = position.GetElementCharCount() - 1;
  if (position.charIndex >= last) return false;
  position.charIndex = last;
  return true;
}

// Compares from the outside in: page, direction, block index, then position. Pages have no order
// in the document, so their addresses decide, through std::less because a plain pointer comparison
// is not guaranteed to be a total order. A direction missing from the page has index -1 and sorts
// before the listed ones; two missing ones are not less than each other.
bool CTextCursor::IsLess(const CTextCursor& other) const {
  if (page != other.page) return std::less<const CTextEditPage*>()(page, other.page);
  if (direction != other.direction) {
    if (!page || page->GetDirections().empty()) return false;
    const int32_t a = DirectionIndex(page, direction);
    const int32_t b = DirectionIndex(page, other.direction);
    if (a == -1 && b == -1) return false;
    return a < b;
  }
  if (block != other.block || blockIndex != other.blockIndex) return blockIndex < other.blockIndex;
  return position.IsLess(other.position);
}

bool CTextCursor::IsEqual(const CTextCursor& other) const {
  return position.IsEqual(other.position) && page == other.page && direction == other.direction &&
         blockIndex == other.blockIndex && block == other.block;
}

// The index range is tested before it is used as a subscript, and the block in that slot must be
// the same object. A cursor thus turns invalid when blocks are inserted or removed ahead of its
// own.
bool CTextCursor::IsValid() const {
  if (!page || !direction || !block) return false;
  if (blockIndex < 0 || blockIndex >= static_cast<int32_t>(direction->blocks.size())) return false;
  if (direction->blocks[static_cast<size_t>(blockIndex)].get() != block) return false;
  return position.IsValid(block);
}

int32_t CTextCursor::CountImpliedSpacesAfter() const {
  const CTextRun* item = position.item;
  if (!item) return 0;
  const int32_t count = position.GetElementCharCount();
  // In a run of 5 characters, index 3 still has a character following and gives 0, while index 4
  // goes on to the gap. An empty run skips this test and counts as being at its end.
  if (count > 0 && position.charIndex < count - 1) return 0;
  CPagePosition next = position;
  if (!next.MoveToNextItem() || !next.item) return 0;
  return CountSpacesInGap(*item, *next.item);
}

// The cursor is reset and tied to the paragraph first, so that page, direction and block are set
// before the search places the position. The point is passed in the paragraph's direction frame,
// together with that frame.
void CTextCursor::InitAtParagraphPoint(CEditParagraph* paragraph, const CPdfiumPoint& point) {
  *this = CTextCursor();
  InitFromLinePosition(CTextPosition(), paragraph);
  const CBaseLineDirection* d = paragraph ? paragraph->GetLineDirection() : nullptr;
  const CPdfiumMatrix frame = GetDirectionFrame(d);
  PositionAtPointInParagraph(this, frame.Transform(point), paragraph, frame);
}

}  // namespace textedit
