/*
 * Gives replies and review states of a comment a common object over one Text annotation, and reads
 * or replaces the whole set of answers below an annotation. Entry getters and setters run through
 * WithAnnotation or, for values held by the markup view, through WithMarkup; both report through
 * the shared last error. Collections are built over the enumerator that RepliesOf fetches, and
 * replacement goes through SetAnswers, where kind 0 selects replies and kind 2 review states.
 * Because a reply can hand out and take replies itself, the same functions serve nested threads.
 */
#include "hostapi/annot/pdf_comment_reply.h"

#include <new>
#include <set>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_markup.h"
#include "hostapi/annot/pdf_annotation_enumerator.h"
#include "hostapi/annot/pdf_comment_replies.h"
#include "hostapi/annot/pdf_markup.h"
#include "hostapi/annot/wrap_annotation.h"

namespace {

// Runs `call` on the markup view of `annotation`; 0x80131509 and
// `failed` without one.
template <class Result, class Call>
Result WithMarkup(IPdfAnnotation* annotation, Result failed, Call call) {
  // Cleared before the call and not after it, so that a code set by the markup call itself still
  // reaches the caller.
  SetPdfLastError(PdfErrorCode::kSuccess);
  IPdfMarkup* markup = annotation ? annotation->GetMarkup() : nullptr;
  if (!markup) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return failed;
  }
  Result result = call(markup);
  // The view is a counted reference of its own, dropped on the one path that obtained it, so
  // `call` must not keep the pointer.
  markup->Release();
  return result;
}

// The counterpart of WithMarkup for values read straight from the annotation. It takes no
// reference, since the entry holds one for as long as it lives.
template <class Result, class Call>
Result WithAnnotation(IPdfAnnotation* annotation, Result failed, Call call) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!annotation) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return failed;
  }
  return call(annotation);
}

// Returns false so that a setter can return it directly. Setters test their argument first, so a
// null argument is reported as kInvalidArgument even when the entry has no annotation.
bool NullArgument() {
  SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return false;
}

// The answers' enumerator of `annotation`; null without markup.
IPdfAnnotationEnumerator* RepliesOf(IPdfAnnotation* annotation) {
  // The result type is spelled out because deducing it from nullptr would give nullptr_t and not
  // the enumerator pointer.
  return WithMarkup<IPdfAnnotationEnumerator*>(annotation, nullptr,
                                               [](IPdfMarkup* markup) { return markup->GetReplies(); });
}

// The annotations a host's collection holds, read through its cursors.
template <class Collection, class Element>
bool ReadAnswers(Collection* collection, std::vector<IPdfAnnotation*>* out) {
  // Each annotation put in `out` carries a reference that the caller must release, also when the
  // result is false.
  auto* cursor = collection->GetHead();
  if (!cursor) return false;
  bool complete = true;
  while (cursor->MoveNext()) {
    Element* element = cursor->GetCurrent();
    IPdfAnnotation* annotation = element ? element->GetAnnotation() : nullptr;
    // The element can go before its annotation is used, because GetAnnotation returned a separate
    // reference.
    if (element) element->Release();
    // An element without an annotation ends the reading as a failure, so SetAnswers stops before
    // it has changed anything.
    if (!annotation) {
      complete = false;
      break;
    }
    out->push_back(annotation);
  }
  cursor->Release();
  return complete;
}

// Replaces the answers of one kind by comparing object numbers. With old answers 12 and 15, and a
// list of 15 and an object numbered 0, 15 is kept, the unnumbered object is added and 12 is
// removed. A null `answers` counts as an empty list and so removes all old answers of the kind.
template <class Collection, class Element>
int32_t SetAnswers(IPdfAnnotation* annotation, Collection* answers, int32_t kind) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  IPdfMarkup* markup = annotation ? annotation->GetMarkup() : nullptr;
  if (!markup) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return static_cast<int32_t>(PdfErrorCode::kInvalidOperation);
  }
  // The answers there now, and the new ones.
  std::vector<IPdfAnnotation*> old;
  if (IPdfAnnotationEnumerator* present = markup->GetReplies()) {
    if (IPdfAnnotationCursor* cursor = present->GetHead()) {
      while (cursor->MoveNext()) {
        IPdfAnnotation* reply = cursor->GetCurrent();
        IPdfMarkup* replyMarkup = reply ? reply->GetMarkup() : nullptr;
        // A match moves its reference into `old`; the other replies are released at once. The
        // reply kind is read from the reply's own markup view, so a reply without one is passed
        // over.
        if (replyMarkup && replyMarkup->GetReplyKind() == kind) {
          old.push_back(reply);
        } else if (reply) {
          reply->Release();
        }
        if (replyMarkup) replyMarkup->Release();
      }
      cursor->Release();
    }
    // The old answers are now a list of their own, so no cursor is open while answers are added
    // and removed below.
    present->Release();
  }
  std::vector<IPdfAnnotation*> added;
  const bool read = !answers || ReadAnswers<Collection, Element>(answers, &added);
  // Must run exactly once on each way out from here. The error code is set after it, so that
  // nothing done during the releases can replace the code.
  auto releaseAll = [&] {
    for (IPdfAnnotation* object : old) object->Release();
    for (IPdfAnnotation* object : added) object->Release();
    markup->Release();
  };
  if (!read) {
    releaseAll();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return static_cast<int32_t>(PdfErrorCode::kInvalidOperation);
  }
  // An answer that stays is neither added again nor removed.
  std::set<uint32_t> kept;
  auto* fresh = new (std::nothrow) CPdfAnnotationEnumerator();
  if (!fresh) {
    releaseAll();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return static_cast<int32_t>(PdfErrorCode::kOutOfMemory);
  }
  for (IPdfAnnotation* object : added) {
    const uint32_t number = object->GetObjectNumber();
    bool present = false;
    // Number 0 never matches, so objects that report 0 are always treated as new and are not
    // confused with one another.
    for (IPdfAnnotation* was : old) present = present || (number && was->GetObjectNumber() == number);
    if (present) {
      kept.insert(number);
      continue;
    }
    // This reference goes with the object into `fresh`; the one in `added` is still dropped by
    // releaseAll.
    object->AddRef();
    fresh->Append(object);
  }
  // With nothing new to add, AddReplies is skipped and the call goes straight on to the removals.
  const bool ok = fresh->IsEmpty() || markup->AddReplies(kind, fresh);
  fresh->Release();
  if (!ok) {
    // Read before the releases for the same reason; a code of 0 is replaced by kInvalidOperation
    // so that a failure never returns 0.
    const uint32_t code = GetPdfLastError();
    releaseAll();
    SetPdfLastError(code ? code : PdfErrorCode::kInvalidOperation);
    return static_cast<int32_t>(code ? code : PdfErrorCode::kInvalidOperation);
  }
  // Then the old answers go, each with its own answers of the kind.
  if (CPdfMarkup* impl = GetPdfMarkupImpl(markup)) {
    // `old` still holds its references here, so the objects outlive their removal until
    // releaseAll.
    for (IPdfAnnotation* was : old) {
      if (kept.count(was->GetObjectNumber())) continue;
      if (CAnnotHandle* handle = GetAnnotHandleOf(was)) impl->RemoveReply(handle, kind);
    }
  }
  releaseAll();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return 0;
}

}  // namespace

// Not a full inverse of ReviewStateOfComment: an unlisted state becomes kPdfCommentStateOther,
// which maps back to kPdfReviewStateAbsent.
int32_t CommentReviewStateOf(int32_t state) {
  switch (state) {
    case kPdfReviewStateNone: return kPdfCommentStateNone;
    case kPdfReviewStateAccepted: return kPdfCommentStateAccepted;
    case kPdfReviewStateRejected: return kPdfCommentStateRejected;
    case kPdfReviewStateCancelled: return kPdfCommentStateCancelled;
    case kPdfReviewStateCompleted: return kPdfCommentStateCompleted;
    default: return kPdfCommentStateOther;
  }
}

int32_t ReviewStateOfComment(int32_t state) {
  switch (state) {
    case kPdfCommentStateNone: return kPdfReviewStateNone;
    case kPdfCommentStateAccepted: return kPdfReviewStateAccepted;
    case kPdfCommentStateRejected: return kPdfReviewStateRejected;
    case kPdfCommentStateCancelled: return kPdfReviewStateCancelled;
    case kPdfCommentStateCompleted: return kPdfReviewStateCompleted;
    default: return kPdfReviewStateAbsent;
  }
}

IPdfCommentReplies* GetCommentReplies(IPdfAnnotation* annotation) {
  IPdfAnnotationEnumerator* replies = RepliesOf(annotation);
  if (!replies) return nullptr;
  auto* collection = new (std::nothrow) CPdfCommentReplies(replies);
  if (!collection) {
    // The collection takes over the enumerator's reference only once it exists, so a failed
    // allocation has to drop it here.
    replies->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return collection;
}

IPdfReviewStates* GetCommentReviewStates(IPdfAnnotation* annotation) {
  IPdfAnnotationEnumerator* replies = RepliesOf(annotation);
  if (!replies) return nullptr;
  auto* collection = new (std::nothrow) CPdfReviewStates(replies);
  if (!collection) {
    replies->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return collection;
}

int32_t SetCommentReplies(IPdfAnnotation* annotation, IPdfCommentReplies* replies) {
  return SetAnswers<IPdfCommentReplies, IPdfCommentReply>(annotation, replies, 0);
}

int32_t SetCommentReviewStates(IPdfAnnotation* annotation, IPdfReviewStates* states) {
  return SetAnswers<IPdfReviewStates, IPdfReviewState>(annotation, states, 2);
}

// The slots replies and review states share.
template <class Interface>
CPdfCommentEntry<Interface>::~CPdfCommentEntry() {
  if (annotation_) annotation_->Release();
}
template <class Interface>
uint32_t CPdfCommentEntry<Interface>::GetObjectNumber() {
  // 0 is also the failure value, so the last error tells the two apart.
  return WithAnnotation<uint32_t>(annotation_, 0, [](IPdfAnnotation* a) { return a->GetObjectNumber(); });
}
template <class Interface>
IPdfByteString* CPdfCommentEntry<Interface>::GetModDate() {
  return WithAnnotation<IPdfByteString*>(annotation_, nullptr, [](IPdfAnnotation* a) { return a->GetModDate(); });
}
template <class Interface>
bool CPdfCommentEntry<Interface>::SetModDate(IPdfByteString* date) {
  if (!date) return NullArgument();
  return WithAnnotation<bool>(annotation_, false, [date](IPdfAnnotation* a) { return a->SetModDate(date); });
}
template <class Interface>
IPdfWideString* CPdfCommentEntry<Interface>::GetContents() {
  return WithAnnotation<IPdfWideString*>(annotation_, nullptr, [](IPdfAnnotation* a) { return a->GetContents(); });
}
template <class Interface>
bool CPdfCommentEntry<Interface>::SetContents(IPdfWideString* text) {
  if (!text) return NullArgument();
  return WithAnnotation<bool>(annotation_, false, [text](IPdfAnnotation* a) { return a->SetContents(text); });
}
template <class Interface>
IPdfByteString* CPdfCommentEntry<Interface>::GetCreationDate() {
  // Creation date, title and subject need the markup view, and fail with kInvalidOperation on an
  // annotation that has none; modification date and contents do not.
  return WithMarkup<IPdfByteString*>(annotation_, nullptr, [](IPdfMarkup* m) { return m->GetCreationDate(); });
}
template <class Interface>
bool CPdfCommentEntry<Interface>::SetCreationDate(IPdfByteString* date) {
  if (!date) return NullArgument();
  return WithMarkup<bool>(annotation_, false, [date](IPdfMarkup* m) { return m->SetCreationDate(date); });
}
template <class Interface>
IPdfWideString* CPdfCommentEntry<Interface>::GetTitle() {
  return WithMarkup<IPdfWideString*>(annotation_, nullptr, [](IPdfMarkup* m) { return m->GetTitle(); });
}
template <class Interface>
bool CPdfCommentEntry<Interface>::SetTitle(IPdfWideString* text) {
  if (!text) return NullArgument();
  return WithMarkup<bool>(annotation_, false, [text](IPdfMarkup* m) { return m->SetTitle(text); });
}
template <class Interface>
IPdfWideString* CPdfCommentEntry<Interface>::GetSubject() {
  return WithMarkup<IPdfWideString*>(annotation_, nullptr, [](IPdfMarkup* m) { return m->GetSubject(); });
}
template <class Interface>
bool CPdfCommentEntry<Interface>::SetSubject(IPdfWideString* text) {
  if (!text) return NullArgument();
  return WithMarkup<bool>(annotation_, false, [text](IPdfMarkup* m) { return m->SetSubject(text); });
}
template <class Interface>
int32_t CPdfCommentEntry<Interface>::Reserved() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return 0;
}
template <class Interface>
IPdfAnnotation* CPdfCommentEntry<Interface>::GetAnnotation() {
  SetPdfLastError(annotation_ ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation);
  // The caller gets its own reference and must release it; ReadAnswers relies on this when it
  // releases the element first.
  if (annotation_) annotation_->AddRef();
  return annotation_;
}

// The member bodies are visible only in this file, so another interface needs a line here and an
// extern declaration in the header.
template class CPdfCommentEntry<IPdfCommentReply>;
template class CPdfCommentEntry<IPdfReviewState>;

// The reply object.

IPdfCommentReplies* CPdfCommentReply::GetReplies() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!annotation_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return GetCommentReplies(annotation_);
}
int32_t CPdfCommentReply::SetReplies(IPdfCommentReplies* replies) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Null is refused here although SetAnswers would take it as an empty list; to clear the replies
  // through this object, pass an empty collection.
  if (!replies) {
    NullArgument();
    return static_cast<int32_t>(PdfErrorCode::kInvalidArgument);
  }
  return SetCommentReplies(annotation_, replies);
}

// The review-state object.

int32_t CPdfReviewState::GetState() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The kind test has to come before the static_cast below, which checks nothing itself.
  if (!annotation_ || annotation_->GetKind() != kPdfAnnotText) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return kPdfCommentStateOther;
  }
  auto* text = static_cast<IPdfTextAnnotation*>(annotation_);
  // State codes are mapped only under the review model. kPdfCommentStateOther is returned for a
  // failure and for an unlisted state alike, and the last error separates them.
  if (text->GetStateModel() != kPdfStateModelReview) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return kPdfCommentStateOther;
  }
  return CommentReviewStateOf(text->GetState());
}
