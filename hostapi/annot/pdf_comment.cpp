/*
 * Presents annotations as review comments. The base template serves both comment classes and works
 * on one annotation: the object number, popup, replies and review states of a caret and strike-out
 * pair are therefore those of the caret. Replies and states are handled by the functions of
 * pdf_comment_reply.h, which get the annotation passed in. Methods set the last error at the
 * start, and again where a call in between may have changed it or where they fail.
 */
#include "hostapi/annot/pdf_comment.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_markup.h"
#include "hostapi/annot/pdf_comment_reply.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_creation.h"
#include "hostapi/base/pdf_buffer.h"

// Types 1 to 18 keep their number. 19 is left out because CPdfCaretStrikeOutComment::GetKind
// answers it for a pair, which no single annotation type maps to; the four types below follow from
// 20, so ink gives 20 and redact 23.
int32_t CommentKindOfAnnotType(int32_t type) {
  if (type >= 1 && type <= 18) return type;
  switch (type) {
    case kPdfAnnotInk: return 20;
    case kPdfAnnotFileAttachment: return 21;
    case kPdfAnnotWatermark: return 22;
    case kPdfAnnotRedact: return 23;
    default: return 0;
  }
}

// Takes over the caller's reference without adding one; the destructor releases it. The document
// is only borrowed and has to outlive the comment.
template <class Interface>
CPdfCommentBase<Interface>::CPdfCommentBase(CEngineDocument* document, IPdfAnnotation* annotation)
    : document_(document), annotation_(annotation) {}

template <class Interface>
CPdfCommentBase<Interface>::~CPdfCommentBase() {
  if (annotation_) annotation_->Release();
}

template <class Interface>
uint32_t CPdfCommentBase<Interface>::GetObjectNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!annotation_) return 0;
  const uint32_t number = annotation_->GetObjectNumber();
  // Set a second time because the call on the annotation may have left its own code.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return number;
}

template <class Interface>
IPdfAnnotation* CPdfCommentBase<Interface>::GetAnnotation() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (annotation_) annotation_->AddRef();
  return annotation_;
}

// A missing annotation and one without a markup view end alike, in kInvalidOperation. The markup
// is needed just for this call and is released before returning; the popup goes to the caller as
// received.
template <class Interface>
IPdfPopupAnnotation* CPdfCommentBase<Interface>::GetPopup() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  IPdfMarkup* markup = annotation_ ? annotation_->GetMarkup() : nullptr;
  if (!markup) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  IPdfPopupAnnotation* popup = markup->GetPopup();
  markup->Release();
  return popup;
}

// Without an annotation the answer is null while the last error stays kSuccess, so the code alone
// does not tell the caller that there are no replies to get.
template <class Interface>
IPdfCommentReplies* CPdfCommentBase<Interface>::GetReplies() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return annotation_ ? GetCommentReplies(annotation_) : nullptr;
}

// Replaces the plain replies: the new ones are added first and the old ones
// removed only then, so that a failure leaves the comment as it was.
template <class Interface>
int32_t CPdfCommentBase<Interface>::SetReplies(IPdfCommentReplies* replies) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return SetCommentReplies(annotation_, replies);
}

template <class Interface>
IPdfReviewStates* CPdfCommentBase<Interface>::GetReviewStates() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return annotation_ ? GetCommentReviewStates(annotation_) : nullptr;
}

template <class Interface>
int32_t CPdfCommentBase<Interface>::SetReviewStates(IPdfReviewStates* states) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return SetCommentReviewStates(annotation_, states);
}

// The template bodies live in this .cpp, so other sources can link against these two interfaces
// only. A third comment interface needs its own line here.
template class CPdfCommentBase<IPdfComment>;
template class CPdfCommentBase<IPdfCaretStrikeOutComment>;

int32_t CPdfSingleComment::GetKind() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return annotation_ ? CommentKindOfAnnotType(annotation_->GetKind()) : 0;
}

IPdfComment* CPdfSingleComment::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!annotation_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  IPdfAnnotation* copy = annotation_->Clone();
  // The last error stays as the annotation's Clone left it.
  if (!copy) return nullptr;
  auto* comment = new (std::nothrow) CPdfSingleComment(document_, copy);
  if (!comment) {
    copy->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return comment;
}

IPdfBuffer* CPdfSingleComment::Serialize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CAnnotHandle* handle = GetAnnotHandleOf(annotation_);
  auto* bytes = new (std::nothrow) std::vector<uint8_t>();
  // Any of three failures ends here with the same code: no handle, no memory for the vector, or a
  // failed save. Deleting a null `bytes` does nothing, so one path covers them all.
  if (!handle || !bytes || !SaveAnnotToBuffer(handle, bytes, document_)) {
    delete bytes;
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return NewBuffer(bytes, true);
}

CPdfCaretStrikeOutComment::CPdfCaretStrikeOutComment(CEngineDocument* document, IPdfAnnotation* caret,
                                                     IPdfAnnotation* strikeOut)
    : CPdfCommentBase(document, caret), strikeOut_(strikeOut) {}

// Releases the strike-out alone; the base destructor runs afterwards and releases the caret.
CPdfCaretStrikeOutComment::~CPdfCaretStrikeOutComment() {
  if (strikeOut_) strikeOut_->Release();
}

int32_t CPdfCaretStrikeOutComment::GetKind() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return annotation_ ? 19 : 0;
}

IPdfComment* CPdfCaretStrikeOutComment::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!annotation_ || !strikeOut_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  IPdfAnnotation* caret = annotation_->Clone();
  // The strike-out is cloned only once the caret's copy exists, so a null `strikeOut` covers both
  // failures, and a caret copied by then is released.
  IPdfAnnotation* strikeOut = caret ? strikeOut_->Clone() : nullptr;
  if (!strikeOut) {
    if (caret) caret->Release();
    return nullptr;
  }
  auto* comment = new (std::nothrow) CPdfCaretStrikeOutComment(document_, caret, strikeOut);
  if (!comment) {
    caret->Release();
    strikeOut->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return comment;
}

IPdfBuffer* CPdfCaretStrikeOutComment::Serialize() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

// Hands out the same object as GetAnnotation, but reports a missing one as kInvalidOperation where
// GetAnnotation reports success.
IPdfAnnotation* CPdfCaretStrikeOutComment::GetCaret() {
  SetPdfLastError(annotation_ ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation);
  if (annotation_) annotation_->AddRef();
  return annotation_;
}

IPdfAnnotation* CPdfCaretStrikeOutComment::GetStrikeOut() {
  SetPdfLastError(strikeOut_ ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation);
  if (strikeOut_) strikeOut_->AddRef();
  return strikeOut_;
}
