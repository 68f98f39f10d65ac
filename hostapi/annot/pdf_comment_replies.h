#pragma once

// CPdfCommentRepliesOf: the plain replies or the review states among a
// comment's answers, a filter over its reply enumerator (one reference
// held); and its cursor, which holds the collection and shares one inner
// enumerator cursor with the cursors made from it by Clone and Assign.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_comment_replies.h"

// Whether an answer passes the filter of reply kind `kind` (0 plain, 2
// review): a Text annotation with that reply kind.
bool AnswerPassesFilter(IPdfAnnotation* annotation, int32_t kind);

template <class Element>
Element* NewAnswerObject(IPdfAnnotation* annotation);

template <class Collection, class Cursor, class Element, int32_t Kind>
class CPdfAnswerCursor;

template <class Collection, class Cursor, class Element, int32_t Kind>
class CPdfAnswerCollection final : public CPdfRefCounted<Collection> {
 public:
  using CursorClass = CPdfAnswerCursor<Collection, Cursor, Element, Kind>;

  // Takes over the caller's reference.
  explicit CPdfAnswerCollection(IPdfAnnotationEnumerator* replies) : replies_(replies) {}

  bool HasItems() override;
  Cursor* GetHead() override { return MakeCursor(false); }
  Cursor* GetTail() override { return MakeCursor(true); }

 private:
  ~CPdfAnswerCollection() override;
  Cursor* MakeCursor(bool atEnd);

  IPdfAnnotationEnumerator* replies_;
};

// What a cursor hands out through its private id.
struct AnswerCursorState {
  IPdfUnknown* collection = nullptr;
  IPdfAnnotationCursor* inner = nullptr;
  int32_t kind = 0;
};

template <class Collection, class Cursor, class Element, int32_t Kind>
class CPdfAnswerCursor final : public CPdfRefCounted<Cursor> {
 public:
  // Adds a reference on both.
  CPdfAnswerCursor(Collection* collection, IPdfAnnotationCursor* inner);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override { return Move(true); }
  bool MovePrevious() override { return Move(false); }
  Element* GetCurrent() override;
  bool IsEqual(Cursor* other) override;
  bool Assign(Cursor* other) override;
  Cursor* Clone() override;

 private:
  ~CPdfAnswerCursor() override;
  bool Move(bool forward);

  AnswerCursorState state_;
};

using CPdfCommentReplies =
    CPdfAnswerCollection<IPdfCommentReplies, IPdfCommentReplyCursor, IPdfCommentReply, 0>;
using CPdfReviewStates = CPdfAnswerCollection<IPdfReviewStates, IPdfReviewStateCursor, IPdfReviewState, 2>;
