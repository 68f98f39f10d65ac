/*
 * Serves the host's text position by checking the model stamp, then passing each call to the
 * engine cursor it holds a copy of. Enter comes first in every public slot because it both clears
 * the last error and keeps the cursor's record pointers from being followed after an edit. Slots
 * that take a second position fetch its cursor through the private id, which checks that
 * position's own stamp. The free functions at the end make positions, unwrap them, and bring one
 * up to date after an edit moved its cursor.
 */
#include "hostapi/text/text_position_object.h"

#include <limits>
#include <new>

#include "api/last_error.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_attributes_object.h"
#include "hostapi/text/text_objects.h"

namespace {

PdfPoint ToPoint(const CPdfiumPoint& p) { return PdfPoint{p.x, p.y}; }

// Writes the ends of the caret line `read` answers to `bottom` and `top`;
// 0x80070057 (nothing read) when either is null.
template <class Read>
void WriteCaretLine(PdfPoint* bottom, PdfPoint* top, Read read) {
  if (!bottom || !top) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return;
  }
  CPdfiumPoint start;
  CPdfiumPoint end;
  read(&start, &end);
  *bottom = ToPoint(start);
  *top = ToPoint(end);
}

// The number of move units.
constexpr uint32_t kMoveUnitCount = 12;

}  // namespace

CPdfTextPosition::CPdfTextPosition(CEngineDocument* document, const textedit::CTextCursor& cursor)
    : document_(document), cursor_(cursor), stamp_(cursor.page) {}

bool CPdfTextPosition::Enter() const {
  if (!stamp_.IsCurrent()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

const textedit::CTextCursor* CPdfTextPosition::Other(IPdfTextPosition* other) {
  uint32_t error = 0;
  const textedit::CTextCursor* cursor = GetTextCursor(other, &error);
  // Enter has already set the last error to 0, so the refusal of the argument has to be written
  // over it.
  if (!cursor) SetPdfLastError(error);
  return cursor;
}

bool CPdfTextPosition::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!out || !(id == kTextPositionCursorId)) return false;
  *out = stamp_.IsCurrent() ? &cursor_ : nullptr;
  return true;
}

bool CPdfTextPosition::MoveNext() {
  if (!Enter() || !cursor_.block) return false;
  // The step is tried on a copy, so a failed move leaves the caret exactly where it was. The last
  // error stays 0 then: false alone reports that there was no step to take.
  textedit::CPagePosition moved = cursor_.position;
  if (!moved.MoveForwardBy(cursor_.block, 1)) return false;
  cursor_.position = moved;
  return true;
}

bool CPdfTextPosition::MovePrevious() {
  if (!Enter() || !cursor_.block) return false;
  textedit::CPagePosition moved = cursor_.position;
  if (!moved.MoveBackwardBy(cursor_.block, 1)) return false;
  cursor_.position = moved;
  return true;
}

bool CPdfTextPosition::IsSamePosition(IPdfTextPosition* other) {
  if (!Enter()) return false;
  const textedit::CTextCursor* cursor = Other(other);
  return cursor && cursor_.IsEqual(*cursor);
}

bool CPdfTextPosition::SetPosition(IPdfTextPosition* other) {
  if (!Enter()) return false;
  const textedit::CTextCursor* cursor = Other(other);
  if (!cursor) return false;
  // The other cursor passed its own stamp check in Other, so a new stamp taken from its page is
  // current for the copied caret.
  cursor_ = *cursor;
  // The cursor may come from another page model: follow that model's edits
  // and wrap fonts of its document from now on.
  stamp_ = CModelStamp(cursor_.page);
  if (cursor_.page && cursor_.page->GetDocument()) document_ = cursor_.page->GetDocument();
  return true;
}

IPdfTextPosition* CPdfTextPosition::Clone() {
  if (!Enter()) return nullptr;
  return CreateTextPosition(nullptr, document_, cursor_);
}

ITextAttributes* CPdfTextPosition::GetAttributesBefore() {
  if (!Enter()) return nullptr;
  textedit::CPagePosition character;
  // No character on this side gives null with the last error still 0, unlike a stale position,
  // which gives null with 0x80131509.
  if (!cursor_.GetCharBefore(&character)) return nullptr;
  return CreateTextAttributes(nullptr, document_, character);
}

ITextAttributes* CPdfTextPosition::GetAttributesAfter() {
  if (!Enter()) return nullptr;
  textedit::CPagePosition character;
  if (!cursor_.GetCharAfter(&character)) return nullptr;
  return CreateTextAttributes(nullptr, document_, character);
}

bool CPdfTextPosition::MoveTo(uint32_t unit) {
  if (!Enter()) return false;
  // Units 0 to 11 are accepted; the check comes before the cast, so a large unsigned value cannot
  // reach the engine as a negative one.
  if (unit >= kMoveUnitCount) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  return cursor_.Move(static_cast<int32_t>(unit));
}

bool CPdfTextPosition::MoveToPoint(PdfPoint point) {
  if (!Enter() || !cursor_.block) return false;
  return cursor_.MoveToPoint(CPdfiumPoint{point.x, point.y});
}

float CPdfTextPosition::GetCaretPoint(PdfPoint* point) {
  if (!Enter()) return 0.0f;
  if (!point) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return 0.0f;
  }
  CPdfiumPoint caret;
  // One engine call gives both results: the caret point is written out and the height is the
  // return value.
  const float height = cursor_.GetCaretMetrics(&caret, nullptr);
  *point = ToPoint(caret);
  return height;
}

void CPdfTextPosition::GetCaretLine(PdfPoint* bottom, PdfPoint* top, float scale) {
  if (!Enter()) return;
  WriteCaretLine(bottom, top, [&](CPdfiumPoint* start, CPdfiumPoint* end) {
    cursor_.GetCaretLine(start, end, scale);
  });
}

void CPdfTextPosition::GetCaretLineAt(PdfPoint* bottom, PdfPoint* top, uint32_t usePrevious, float scale) {
  if (!Enter()) return;
  WriteCaretLine(bottom, top, [&](CPdfiumPoint* start, CPdfiumPoint* end) {
    // Only the low byte of the flag counts, so 0x100 reads as false and 0x101 as true.
    cursor_.GetCharCaretLine((usePrevious & 0xFF) != 0, start, end, scale);
  });
}

bool CPdfTextPosition::IsBefore(IPdfTextPosition* other) {
  if (!Enter()) return false;
  const textedit::CTextCursor* cursor = Other(other);
  return cursor && cursor_.IsLess(*cursor);
}

int64_t CPdfTextPosition::GetDistance(IPdfTextPosition* other) {
  if (!Enter()) return 0;
  const textedit::CTextCursor* cursor = Other(other);
  if (!cursor) return 0;
  // Steps are counted through one block's paragraphs: a caret of another
  // block or page, or one that names no place, has no distance.
  if (cursor->page != cursor_.page || cursor->block != cursor_.block || !cursor_.IsValid() || !cursor->IsValid()) {
    // The error is what tells this 0 from the distance between two equal carets, which leaves the
    // last error at 0.
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return 0;
  }
  return cursor_.position.Distance(cursor->position);
}

// The sign of the result follows the direction: a request of -5 goes to MoveBackward as 5, and if
// that answers 2 the host gets -2.
int64_t CPdfTextPosition::Move(int64_t count) {
  if (count > 0) return MoveForward(count);
  if (count < 0) {
    // -INT64_MIN does not exist; the block never holds that many steps.
    const int64_t back = count == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -count;
    return -MoveBackward(back);
  }
  // A zero count moves nothing, but Enter still runs so that the last error reports whether the
  // position is stale.
  Enter();
  return 0;
}

int64_t CPdfTextPosition::MoveForward(int64_t count) {
  if (!Enter() || count <= 0 || !cursor_.block) return 0;
  // Moves the caret in place, with no copy to fall back on as in MoveNext, and answers the
  // engine's own count. The cast to unsigned is sound because counts of 0 or less were turned away
  // above.
  return static_cast<int64_t>(cursor_.position.MoveForward(static_cast<uint64_t>(count)));
}

int64_t CPdfTextPosition::MoveBackward(int64_t count) {
  if (!Enter() || count <= 0 || !cursor_.block) return 0;
  return static_cast<int64_t>(cursor_.position.MoveBackward(static_cast<uint64_t>(count)));
}

// False has two meanings: with 0x80131509 the model has changed, with 0 the caret itself names no
// place.
bool CPdfTextPosition::IsValid() { return Enter() && cursor_.IsValid(); }

int32_t CPdfTextPosition::GetGapSpaceCount() {
  if (!Enter()) return 0;
  return cursor_.CountImpliedSpacesAfter();
}

IPdfTextBlock* CPdfTextPosition::GetBlock() {
  // A caret without a block answers null with the last error 0; GetParagraph and GetLine do the
  // same for their own records.
  if (!Enter() || !cursor_.block) return nullptr;
  return CreateTextBlockObject(nullptr, cursor_.block);
}

IPdfTextEditor* CPdfTextPosition::GetParagraph() {
  if (!Enter() || !cursor_.position.paragraph) return nullptr;
  return CreateTextEditor(nullptr, cursor_.position.paragraph);
}

IPdfTextLine* CPdfTextPosition::GetLine() {
  if (!Enter() || !cursor_.position.line) return nullptr;
  return CreateTextLine(nullptr, cursor_.position.line);
}

IPdfTextPosition* CreateTextPosition(IPdfTextPosition** out, CEngineDocument* document,
                                     const textedit::CTextCursor& cursor) {
  IPdfTextPosition* local = nullptr;
  // With a null `out` the object is handed over by the return value alone, which is how the slots
  // above call this.
  if (!out) out = &local;
  *out = new (std::nothrow) CPdfTextPosition(document, cursor);
  if (!*out) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return *out;
}

textedit::CTextCursor* GetTextCursor(IPdfUnknown* position, uint32_t* error) {
  uint32_t local = 0;
  if (!error) error = &local;
  void* cursor = nullptr;
  // The false answer covers null and foreign objects alike; a stale position passes here and is
  // caught below by its null cursor.
  if (!position || !position->QueryInterface(kTextPositionCursorId, &cursor)) {
    *error = PdfErrorCode::kInvalidArgument;
    return nullptr;
  }
  *error = cursor ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation;
  return static_cast<textedit::CTextCursor*>(cursor);
}

IPdfEditStep* RenewTextPosition(IPdfEditStep* step, IPdfUnknown* position) {
  // Only this class answers the cursor id (stale or not), so an object
  // that does is a CPdfTextPosition.
  void* cursor = nullptr;
  // Tests the answer, not the cursor: the edit has just made the position stale, so a null cursor
  // is expected here. Requiring one would skip the very positions that need renewing.
  if (step && position && position->QueryInterface(kTextPositionCursorId, &cursor)) {
    static_cast<CPdfTextPosition*>(static_cast<IPdfTextPosition*>(position))->RenewStamp();
  }
  return step;
}
