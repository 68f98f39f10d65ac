/*
 * Answers questions about one page model: the caret at a point, the ends of the text, and the
 * text, quads and decoration lines between two positions. Queries over two positions first go
 * through ReadPair, which turns them into engine carets of this model, and then to an engine
 * collector. Point queries go to the engine directly, and NewPosition wraps the caret that comes
 * back. Results are new objects; on failure the host gets null or false and reads the reason from
 * the last error.
 */
#include "hostapi/text/pdf_text_range_geometry.h"

#include <new>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_text_position.h"
#include "api/std_wide_string.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/pdf_decoration_list.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_range_walk.h"

namespace {

void ReleasePosition(IPdfTextPosition* position) {
  if (position) position->Release();
}

CPdfiumPoint ToPoint(const PdfPoint& p) { return {p.x, p.y}; }

// A new quad list holding `quads`; null with `error` when that is set,
// 0x80131509 when the list keeps no storage.
IPdfQuadList* QuadListOf(uint32_t error, std::vector<PdfQuad> quads) {
  // An error wins over quads already collected: they are dropped with the vector, so the host gets
  // no partial list.
  if (error) {
    SetPdfLastError(error);
    return nullptr;
  }
  IPdfQuadList* list = nullptr;
  // CreateQuadList has already set the out-of-memory code when it gives null.
  if (!CreateQuadList(&list)) return nullptr;
  std::vector<PdfQuad>* storage = GetQuadStorage(list);
  if (!storage) {
    // The list is still owned here, so it must be released before the early return.
    list->Release();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  *storage = std::move(quads);
  // ReadPair leaves the last error alone on success, so a code from an earlier call would stay
  // without this.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return list;
}

}  // namespace

IPdfTextPosition* CPdfTextRangeGeometry::NewPosition(const textedit::CTextCursor& cursor) {
  IPdfTextPosition* position = nullptr;
  return CreateTextPosition(&position, model_->GetDocument(), cursor);
}

// Both outputs are written only after both carets have passed every check, so a false return
// leaves them as they were.
bool CPdfTextRangeGeometry::ReadPair(IPdfTextPosition* a, IPdfTextPosition* b, textedit::CTextCursor* x,
                                     textedit::CTextCursor* y) {
  uint32_t error = 0;
  const textedit::CTextCursor* ca = GetTextCursor(a, &error);
  if (!ca) {
    // The code from GetTextCursor is kept when there is one, so a stale position stays distinct
    // from a wrong one; a null caret with code 0 becomes the invalid argument code.
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return false;
  }
  const textedit::CTextCursor* cb = GetTextCursor(b, &error);
  if (!cb) {
    SetPdfLastError(error ? error : PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Carets of another model, or carets that name no place of this one,
  // are refused before the engine sees them.
  if (ca->page != model_.get() || cb->page != model_.get() || !textedit::IsCursorOfModel(*ca) ||
      !textedit::IsCursorOfModel(*cb)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  *x = *ca;
  *y = *cb;
  return true;
}

IPdfTextPosition* CPdfTextRangeGeometry::GetPositionAtPoint(const PdfPoint* point) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!point) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return NewPosition(textedit::PositionAtPointOnPage(model_.get(), ToPoint(*point)));
}

// Searches only the base-line direction that the reference caret is in, where GetPositionAtPoint
// searches the page.
IPdfTextPosition* CPdfTextRangeGeometry::GetPositionNear(const PdfPoint* point, IPdfTextPosition* reference) {
  uint32_t error = 0;
  const textedit::CTextCursor* cursor = GetTextCursor(reference, &error);
  // A stale reference is reported first, because the argument check below would also catch its
  // null caret and hide the reason.
  if (!cursor && error == PdfErrorCode::kInvalidOperation) {
    SetPdfLastError(error);
    return nullptr;
  }
  if (!point || !cursor || !cursor->direction || cursor->page != model_.get()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The caret holds its direction as a bare pointer. It is compared by address with the directions
  // the model has now, and goes to the engine only after a match.
  bool ours = false;
  for (const auto& direction : model_->GetDirections()) ours = ours || direction.get() == cursor->direction;
  if (!ours) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  const textedit::CTextCursor near = textedit::PositionAtPointInDirection(cursor->direction, ToPoint(*point));
  if (!near.IsValid()) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewPosition(near);
}

// When the engine finds no start and end, the call still returns true with both outputs null, so a
// host has to test the pointers as well as the result.
bool CPdfTextRangeGeometry::GetStartAndEnd(IPdfTextPosition** start, IPdfTextPosition** end) {
  if (!start || !end) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  *start = nullptr;
  *end = nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  textedit::CTextCursor first, last;
  if (!textedit::GetTextStartAndEnd(model_.get(), &first, &last)) return true;
  *start = NewPosition(first);
  // The end is made only when the start was, so a failure leaves at most one object to clean up.
  if (*start) *end = NewPosition(last);
  if (!*start || !*end) {
    // The host gets both positions or neither: a start whose end could not be made is released,
    // and *end is null already.
    ReleasePosition(*start);
    *start = nullptr;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}

IPdfQuadList* CPdfTextRangeGeometry::GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) {
  textedit::CTextCursor x, y;
  if (!ReadPair(a, b, &x, &y)) return nullptr;
  std::vector<PdfQuad> quads;
  const uint32_t error = textedit::CollectRangeQuads(x, y, &quads);
  return QuadListOf(error, std::move(quads));
}

IPdfWideString* CPdfTextRangeGeometry::GetText(IPdfTextPosition* a, IPdfTextPosition* b) {
  textedit::CTextCursor x, y;
  if (!ReadPair(a, b, &x, &y)) return nullptr;
  std::wstring text;
  const uint32_t error = textedit::CollectRangeText(x, y, &text);
  if (error) {
    SetPdfLastError(error);
    return nullptr;
  }
  // Success is set before the string is made, so that a code set while making it is not
  // overwritten.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(text);
}

// Common body of GetUnderlines (true) and GetStrikeOuts (false); the flag goes unchanged to the
// engine, which picks the kind of line.
IPdfDecorationList* CPdfTextRangeGeometry::Decorations(IPdfTextPosition* a, IPdfTextPosition* b, bool underline) {
  textedit::CTextCursor x, y;
  if (!ReadPair(a, b, &x, &y)) return nullptr;
  std::vector<PdfDecorationSegment> segments;
  const uint32_t error = textedit::CollectRangeDecorations(x, y, underline, &segments);
  if (error) {
    SetPdfLastError(error);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreateDecorationList(std::move(segments));
}

IPdfDecorationList* CPdfTextRangeGeometry::GetUnderlines(IPdfTextPosition* a, IPdfTextPosition* b) {
  return Decorations(a, b, true);
}

IPdfDecorationList* CPdfTextRangeGeometry::GetStrikeOuts(IPdfTextPosition* a, IPdfTextPosition* b) {
  return Decorations(a, b, false);
}

IPdfTextPosition* CPdfTextRangeGeometry::HitTestPosition(const PdfPoint* point) {
  return HitTestPositionWithTolerance(point, 1.0f);
}

// A miss returns null with the success code, while a null point returns null with the invalid
// argument code; the last error is what tells them apart.
IPdfTextPosition* CPdfTextRangeGeometry::HitTestPositionWithTolerance(const PdfPoint* point, float tolerance) {
  if (!point) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  textedit::CTextCursor cursor;
  if (!textedit::HitTestCaret(model_.get(), ToPoint(*point), tolerance, &cursor)) return nullptr;
  return NewPosition(cursor);
}

// `out` may be null. Otherwise it is written on failure too, with null, and it receives the same
// pointer as the return value without a further reference.
IPdfTextRangeGeometry* CreateRangeGeometry(IPdfTextRangeGeometry** out,
                                           const std::shared_ptr<textedit::CTextEditPage>& model) {
  IPdfTextRangeGeometry* geometry = nullptr;
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
  } else {
    geometry = new (std::nothrow) CPdfTextRangeGeometry(model);
    if (!geometry) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  if (out) *out = geometry;
  return geometry;
}

// Needs no geometry object: the model is borrowed for the length of the call, and its caller must
// keep it alive until then.
IPdfQuadList* GetRangeBetweenPoints(textedit::CTextEditPage* model, const PdfPoint* a, const PdfPoint* b) {
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  if (!a || !b) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  textedit::CTextCursor from, to;
  uint32_t error = textedit::GetCaretsBetweenPoints(model, ToPoint(*a), ToPoint(*b), &from, &to);
  std::vector<PdfQuad> quads;
  // Quads are collected only when both carets were found, so the first error of the two steps is
  // the one QuadListOf reports.
  if (!error) error = textedit::CollectRangeQuads(from, to, &quads);
  return QuadListOf(error, std::move(quads));
}
