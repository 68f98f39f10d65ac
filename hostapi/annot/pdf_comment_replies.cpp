/*
 * Shows one annotation list as two filtered collections: plain replies (kind 0) and review states
 * (kind 2). Both are views of the same underlying cursor, which AnswerPassesFilter sifts element
 * by element, so nothing is copied or cached. A collection makes cursors, a cursor moves the inner
 * one to the next match, and GetCurrent wraps that annotation in a new element object. Cursors
 * recognise each other through a private interface id that exposes their state.
 */
#include "hostapi/annot/pdf_comment_replies.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_markup.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_comment_reply.h"

// Borrows the annotation: the caller still has to release it. Null, an annotation other than Text
// and one without markup simply fail the filter.
bool AnswerPassesFilter(IPdfAnnotation* annotation, int32_t kind) {
  if (!annotation || annotation->GetKind() != kPdfAnnotText) return false;
  IPdfMarkup* markup = annotation->GetMarkup();
  if (!markup) return false;
  const bool passes = markup->GetReplyKind() == kind;
  markup->Release();
  return passes;
}

// On success the new object keeps the caller's reference on the annotation; on null the caller
// still holds it and must release it, as GetCurrent does. A further element type needs its own
// specialization ahead of the instantiations at the end.
template <>
IPdfCommentReply* NewAnswerObject<IPdfCommentReply>(IPdfAnnotation* annotation) {
  return new (std::nothrow) CPdfCommentReply(annotation);
}

template <>
IPdfReviewState* NewAnswerObject<IPdfReviewState>(IPdfAnnotation* annotation) {
  return new (std::nothrow) CPdfReviewState(annotation);
}

template <class Collection, class Cursor, class Element, int32_t Kind>
CPdfAnswerCollection<Collection, Cursor, Element, Kind>::~CPdfAnswerCollection() {
  if (replies_) replies_->Release();
}

template <class Collection, class Cursor, class Element, int32_t Kind>
bool CPdfAnswerCollection<Collection, Cursor, Element, Kind>::HasItems() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!replies_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  IPdfAnnotationCursor* cursor = replies_->GetHead();
  if (!cursor) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  bool found = false;
  // Stops at the first match but may walk the whole list: three review states and no plain reply
  // make HasItems false for kind 0, though the list is not empty.
  while (!found && cursor->MoveNext()) {
    IPdfAnnotation* annotation = cursor->GetCurrent();
    found = AnswerPassesFilter(annotation, Kind);
    if (annotation) annotation->Release();
  }
  cursor->Release();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return found;
}

template <class Collection, class Cursor, class Element, int32_t Kind>
Cursor* CPdfAnswerCollection<Collection, Cursor, Element, Kind>::MakeCursor(bool atEnd) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!replies_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  IPdfAnnotationCursor* inner = atEnd ? replies_->GetTail() : replies_->GetHead();
  CursorClass* cursor = inner ? new (std::nothrow) CursorClass(this, inner) : nullptr;
  // The new cursor has added its own reference, so this one is dropped. When the cursor could not
  // be allocated, this gives back the inner cursor.
  if (inner) inner->Release();
  if (!cursor) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return cursor;
}

// Both pointers must be non-null, as they are used at once; MakeCursor checks `inner` first. The
// reference on the collection keeps it alive while a cursor walks it.
template <class Collection, class Cursor, class Element, int32_t Kind>
CPdfAnswerCursor<Collection, Cursor, Element, Kind>::CPdfAnswerCursor(Collection* collection,
                                                                      IPdfAnnotationCursor* inner)
{
  state_.collection = collection;
  state_.inner = inner;
  state_.kind = Kind;
  collection->AddRef();
  inner->AddRef();
}

template <class Collection, class Cursor, class Element, int32_t Kind>
CPdfAnswerCursor<Collection, Cursor, Element, Kind>::~CPdfAnswerCursor() {
  state_.inner->Release();
  state_.collection->Release();
}

// Gives out the address of the cursor's own state, not a counted interface: no reference is added,
// so the pointer must not be released and is good only while the cursor lives. Any other id is
// refused with `*out` untouched.
template <class Collection, class Cursor, class Element, int32_t Kind>
bool CPdfAnswerCursor<Collection, Cursor, Element, Kind>::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnswerCursorId)) return false;
  if (out) *out = &state_;
  return true;
}

// Skips annotations that fail the filter, in either direction. With kinds 0, 2, 0 in the list, a
// reply cursor stops at the first, then at the third, and the next move returns false with the
// inner cursor past the end. Running out is no error, hence kSuccess there too.
template <class Collection, class Cursor, class Element, int32_t Kind>
bool CPdfAnswerCursor<Collection, Cursor, Element, Kind>::Move(bool forward) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  while (forward ? state_.inner->MoveNext() : state_.inner->MovePrevious()) {
    IPdfAnnotation* annotation = state_.inner->GetCurrent();
    const bool passes = AnswerPassesFilter(annotation, Kind);
    if (annotation) annotation->Release();
    if (passes) {
      SetPdfLastError(PdfErrorCode::kSuccess);
      return true;
    }
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return false;
}

template <class Collection, class Cursor, class Element, int32_t Kind>
Element* CPdfAnswerCursor<Collection, Cursor, Element, Kind>::GetCurrent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  IPdfAnnotation* annotation = state_.inner->GetCurrent();
  // Checks for a Text annotation only; the reply kind was already checked by Move, which brought
  // the inner cursor here.
  if (!annotation || annotation->GetKind() != kPdfAnnotText) {
    if (annotation) annotation->Release();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  Element* element = NewAnswerObject<Element>(annotation);
  if (!element) {
    annotation->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return element;
}

namespace {

// Answers for cursors of either kind, since both share the id and the state type. Callers that
// depend on the kind have to compare it themselves.
const AnswerCursorState* StateOf(IPdfUnknown* other) {
  void* out = nullptr;
  if (!other || !other->QueryInterface(kPdfAnswerCursorId, &out) || !out) return nullptr;
  return static_cast<const AnswerCursorState*>(out);
}

}  // namespace

// Compares the identity of the collection and the inner cursor, not positions. A clone is equal to
// its source because it holds the same inner cursor.
template <class Collection, class Cursor, class Element, int32_t Kind>
bool CPdfAnswerCursor<Collection, Cursor, Element, Kind>::IsEqual(Cursor* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!other) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (other == this) return true;
  const AnswerCursorState* state = StateOf(other);
  return state && state->collection == state_.collection && state->inner == state_.inner;
}

template <class Collection, class Cursor, class Element, int32_t Kind>
bool CPdfAnswerCursor<Collection, Cursor, Element, Kind>::Assign(Cursor* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const AnswerCursorState* state = StateOf(other);
  // Only a cursor of the same filter: this one then walks other's
  // collection with other's inner cursor.
  if (!other || !state || state->kind != Kind) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (other == this) return true;
  // New references are taken before the old ones are dropped, so an object both cursors share
  // never falls to zero in between. `kind` needs no copy, as it was found equal above.
  state->collection->AddRef();
  state->inner->AddRef();
  state_.collection->Release();
  state_.inner->Release();
  state_.collection = state->collection;
  state_.inner = state->inner;
  return true;
}

template <class Collection, class Cursor, class Element, int32_t Kind>
Cursor* CPdfAnswerCursor<Collection, Cursor, Element, Kind>::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The cast back to Collection holds because the state is filled by the constructor or by Assign,
  // which refuses another kind. The constructor adds the copy's references.
  auto* copy = new (std::nothrow) CPdfAnswerCursor(static_cast<Collection*>(state_.collection), state_.inner);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}

// The last argument is the reply kind let through. Each collection needs the cursor with the same
// four arguments, as MakeCursor creates it.
template class CPdfAnswerCollection<IPdfCommentReplies, IPdfCommentReplyCursor, IPdfCommentReply, 0>;
template class CPdfAnswerCursor<IPdfCommentReplies, IPdfCommentReplyCursor, IPdfCommentReply, 0>;
template class CPdfAnswerCollection<IPdfReviewStates, IPdfReviewStateCursor, IPdfReviewState, 2>;
template class CPdfAnswerCursor<IPdfReviewStates, IPdfReviewStateCursor, IPdfReviewState, 2>;
