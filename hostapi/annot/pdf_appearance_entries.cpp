/*
 * Hands the host form XObjects made from an annotation's appearance, either from a single stream
 * or from one named state of a dictionary. Both classes borrow their engine data and keep it alive
 * through a reference on the owner, taken in the constructor and dropped in the destructor. Both
 * end in NewFormOverStream, which makes a new object on every call.
 */
#include "hostapi/annot/pdf_appearance_entries.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/appearance_state_dict.h"
#include "pdf/annot/engine/appearance_stream.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"

IPdfFormXObject* NewFormOverStream(CPdfiumStream* stream, CEngineDocument* document) {
  // A null document and a document without a PDF behind it end in the same error as a null stream.
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!stream || !pdf) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // A form of its own, so that the object outlives the appearance record.
  auto* form = new (std::nothrow) CPdfiumForm(pdf, nullptr, stream);
  if (!form) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  IPdfFormXObject* object = CreateFormXObjectRef(form, document, true);
  if (!object) {
    // The form is still held here when no object was made, so it must be deleted on this path
    // only.
    delete form;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}

CPdfAppearanceStream::CPdfAppearanceStream(IPdfUnknown* owner, CPdfiumStream* stream, CEngineDocument* document)
    : owner_(owner), stream_(stream), document_(document) {
  if (owner_) owner_->AddRef();
}

CPdfAppearanceStream::~CPdfAppearanceStream() {
  if (owner_) owner_->Release();
}

IPdfFormXObject* CPdfAppearanceStream::GetStream() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewFormOverStream(stream_, document_);
}

CPdfAppearanceStates::CPdfAppearanceStates(IPdfUnknown* owner, CAppearanceStateDict* states,
                                           CEngineDocument* document)
    : owner_(owner), states_(states), document_(document) {
  if (owner_) owner_->AddRef();
}

CPdfAppearanceStates::~CPdfAppearanceStates() {
  if (owner_) owner_->Release();
}

IPdfFormXObject* CPdfAppearanceStates::GetStateStream(IPdfByteString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!name) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  IAppearanceEntry* entry = states_ ? states_->FindAppearanceEntry(CPdfiumByteString(ReadByteArgument(name))) : nullptr;
  // The cast below depends on this test. Engine kind 1 is a stream, whereas in the host's own
  // GetKind 0 is a stream and 1 the states.
  if (!entry || entry->GetKind() != 1) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CPdfiumForm* form = static_cast<CAppearanceStream*>(entry)->GetAppearanceOwner();
  // Only the stream is taken from the entry's form; a missing form passes null on and ends in
  // kInvalidOperation.
  return NewFormOverStream(form ? form->GetStream() : nullptr, document_);
}

IPdfByteString* CPdfAppearanceStates::GetOnStateName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!states_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return NewByteStringFromCString(states_->GetOnStateName().AsView());
}

IPdfByteString* CPdfAppearanceStates::GetOffStateName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The off name does not depend on the dictionary, so unlike the on name it is available without
  // one.
  return NewByteStringFromCString(::GetOffStateName().AsView());
}
