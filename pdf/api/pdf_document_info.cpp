/*
 * Turns the engine's information entries into string objects for the API. Text getters go through
 * WideResult and the two date getters through ByteResult, while the operations that change
 * something share one refusal. Apart from the info_ handle, no state is carried from one call to
 * the next.
 */
#include "pdf/api/pdf_document_info.h"

#include "api/last_error.h"
#include "pdf/api/std_wide_string.h"

namespace {

// Success is recorded before the string is made, so an error recorded while making it would remain
// visible. The view borrows the characters of `text`, which outlives the call.
IPdfWideString* WideResult(const CPdfiumWideString& text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(text.AsView());
}

IPdfByteString* ByteResult(const CPdfiumByteString& text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewByteStringFromCString(text.AsView());
}

// Returning false lets a refusing operation be a single return statement. The arguments are
// unnamed and unread, so null gets the same answer as a real value.
bool NotImplemented() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return false;
}

}  // namespace

uint32_t CPdfDocumentInfo::GetFileVersion() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return info_.GetFileVersion();
}

IPdfWideString* CPdfDocumentInfo::GetAuthor() { return WideResult(info_.GetAuthor()); }
// The date goes out as the engine's byte string; nothing here parses it.
IPdfByteString* CPdfDocumentInfo::GetCreationDate() { return ByteResult(info_.GetCreationDate()); }
IPdfWideString* CPdfDocumentInfo::GetCreator() { return WideResult(info_.GetCreator()); }
IPdfWideString* CPdfDocumentInfo::GetKeywords() { return WideResult(info_.GetKeywords()); }
IPdfByteString* CPdfDocumentInfo::GetModDate() { return ByteResult(info_.GetModDate()); }
IPdfWideString* CPdfDocumentInfo::GetProducer() { return WideResult(info_.GetProducer()); }
IPdfWideString* CPdfDocumentInfo::GetSubject() { return WideResult(info_.GetSubject()); }
IPdfWideString* CPdfDocumentInfo::GetTitle() { return WideResult(info_.GetTitle()); }

bool CPdfDocumentInfo::SetAuthor(IPdfWideString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetCreationDate(IPdfByteString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetCreator(IPdfWideString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetKeywords(IPdfWideString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetModDate(IPdfByteString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetProducer(IPdfWideString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetSubject(IPdfWideString*) { return NotImplemented(); }
bool CPdfDocumentInfo::SetTitle(IPdfWideString*) { return NotImplemented(); }

// Sets the code itself because NotImplemented answers a bool, not a pointer.
IPdfStream* CPdfDocumentInfo::GetMetadata() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

bool CPdfDocumentInfo::SetMetadata(IPdfStream*) { return NotImplemented(); }
bool CPdfDocumentInfo::RemoveInfo() { return NotImplemented(); }
