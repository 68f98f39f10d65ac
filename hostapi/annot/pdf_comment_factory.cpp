/*
 * Builds replies and review states on top of a fresh text annotation. NewText creates the engine
 * handle and wraps it, and the two public makers put their own object around the result. Each step
 * that fails undoes what the steps before it made. The document is borrowed, so it has to outlive
 * the factory.
 */
#include "hostapi/annot/pdf_comment_factory.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_comment_reply.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

IPdfTextAnnotation* CPdfCommentFactory::NewText() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumObjectList* objects = document_ ? document_->GetPdfDocument() : nullptr;
  if (!objects) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CAnnotHandle* handle = CreateTextAnnot(objects);
  if (!handle) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // The object owns the handle until a comment's SetReplies puts it on a
  // page, where the page list takes it over.
  IPdfAnnotation* object = WrapAnnotation(document_, handle, true);
  // A failed wrap has not taken the handle, so it is destroyed here; the last error stays as
  // WrapAnnotation left it.
  if (!object) {
    DestroyAnnotHandle(handle);
    return nullptr;
  }
  // The downcast relies on the handle coming from CreateTextAnnot above: a handle of another type
  // must not reach this line.
  return static_cast<IPdfTextAnnotation*>(object);
}

IPdfCommentReply* CPdfCommentFactory::NewReply() {
  IPdfTextAnnotation* text = NewText();
  if (!text) return nullptr;
  auto* reply = new (std::nothrow) CPdfCommentReply(text);
  if (!reply) {
    // Without a reply to hold it, the reference from NewText is still this function's to release.
    // On success it stays with the reply.
    text->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return reply;
}

// Differs from a plain reply by the review state model and a state on the annotation;
// ReviewStateOfComment turns the host's number into the value stored.
IPdfReviewState* CPdfCommentFactory::NewReviewState(int32_t state) {
  IPdfTextAnnotation* text = NewText();
  if (!text) return nullptr;
  text->SetStateModel(kPdfStateModelReview);
  text->SetState(ReviewStateOfComment(state));
  auto* object = new (std::nothrow) CPdfReviewState(text);
  if (!object) {
    text->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return object;
}

IPdfUnknown* NewCommentFactory(CEngineDocument* document) {
  if (!document) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  auto* factory = new (std::nothrow) CPdfCommentFactory(document);
  if (!factory) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return factory;
}
