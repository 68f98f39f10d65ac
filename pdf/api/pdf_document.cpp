/*
 * Loads a PDF from a caller's stream into the engine document kept in engine_, and hands out page
 * and information objects built over it. The source stream is held by one counted reference, which
 * Close, the destructor or a later Load gives back. CreateNew and Load refuse a document that is
 * already loaded, while GetPages and GetInfo refuse one that is not. Outcomes travel in two
 * channels, the return value and the last error, and the steps here are ordered so that a later
 * failure can replace an earlier kSuccess.
 */
#include "pdf/api/pdf_document.h"

#include <new>

#include "api/last_error.h"
#include "pdf/api/pdf_document_info.h"
#include "pdf/api/pdf_pages.h"
#include "pdf/model/stream_file_reader.h"

namespace {

// Allocates without throwing: a failed allocation becomes null with kOutOfMemory. Success leaves
// the last error alone, so callers that want kSuccess record it first.
template <class Object, class... Args>
Object* NewObject(Args&&... args) {
  auto* object = new (std::nothrow) Object(std::forward<Args>(args)...);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

}  // namespace

// The engine closes before the stream goes, because the reader it was given in Load works over
// that stream.
CPdfDocument::~CPdfDocument() {
  engine_.Close();
  ReleaseSourceStream();
}

// Nulling the pointer makes repeated calls harmless, as when Close is followed by the destructor.
void CPdfDocument::ReleaseSourceStream() {
  if (source_) source_->Release();
  source_ = nullptr;
}

// Both answers are borrowed pointers with no reference added, usable only while this document
// lives. A null `out` merely asks whether the id is known.
bool CPdfDocument::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kPdfEngineDocumentId) {
    if (out) *out = &engine_;
    return true;
  }
  if (id == kPdfPlatformDocumentId) {
    if (out) *out = engine_.GetPdfDocument();
    return true;
  }
  return false;
}

bool CPdfDocument::CreateNew() {
  if (IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  engine_.CreateNew();
  return true;
}

uint32_t CPdfDocument::Load(IPdfStream* stream, const char* password, uint32_t length) {
  if (!stream || !password) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return kPdfLoadFailed;
  }
  if (!stream->IsReadable()) {
    SetPdfLastError(PdfErrorCode::kWriteFailed);
    return kPdfLoadFailed;
  }
  if (IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return kPdfLoadFailed;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The new reference is taken before the old one is dropped, so loading again from the stream
  // already held cannot destroy it in between.
  stream->AddRef();
  ReleaseSourceStream();
  source_ = stream;
  source_->Seek(0, kPdfSeekStart);
  CStreamFileReader* reader = NewStreamFileReader(source_);
  if (!reader) return kPdfLoadFailed;
  int result = engine_.Load(reader, password, length, true);
  switch (result) {
    case kEngineLoadSuccess:
      SetPdfLastError(PdfErrorCode::kSuccess);
      return kPdfLoadSuccess;
    case kEngineLoadFormatError:
      SetPdfLastError(PdfErrorCode::kFormatError);
      return kPdfLoadDamaged;
    case kEngineLoadPasswordError:
      // A password request records kSuccess, so only the return value tells it from a finished
      // load.
      SetPdfLastError(PdfErrorCode::kSuccess);
      return kPdfLoadPasswordRequired;
    case kEngineLoadHandlerError:
      SetPdfLastError(PdfErrorCode::kNotSupported);
      return kPdfLoadUnsupportedSecurity;
    default:
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return kPdfLoadFailed;
  }
}

bool CPdfDocument::Close() {
  engine_.Close();
  ReleaseSourceStream();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDocument::Save(IPdfStream*, IPdfProgress*) {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return false;
}

bool CPdfDocument::SaveWithOptions(IPdfStream*, IPdfSecurity*, IPdfProgress*) {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return false;
}

// Adds a reference that the caller must release. Without a source the answer is null, still with
// kSuccess.
IPdfStream* CPdfDocument::GetSourceStream() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (source_) source_->AddRef();
  return source_;
}

IPdfPages* CPdfDocument::GetPages() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewObject<CPdfPages>(&engine_);
}

IPdfSecurity* CPdfDocument::GetSecurity() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

IPdfObjectFactory* CPdfDocument::GetObjectFactory() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

IPdfDocumentInfo* CPdfDocument::GetInfo() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewObject<CPdfDocumentInfo>(engine_.GetInfo());
}

IPdfDocument* NewPdfDocument() { return NewObject<CPdfDocument>(); }

// The result is borrowed from the document; null when `document` is null or does not know the id.
CEngineDocument* GetEngineDocumentWrapper(IPdfUnknown* document) {
  void* engine = nullptr;
  if (!document || !document->QueryInterface(kPdfEngineDocumentId, &engine)) return nullptr;
  return static_cast<CEngineDocument*>(engine);
}
