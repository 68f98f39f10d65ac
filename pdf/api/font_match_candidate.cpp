/*
 * Hands out the text, encoded bytes and font name of one run, read from the owning list at each
 * call.
 */
#include "pdf/api/font_match_candidate.h"

#include <string>

#include "api/last_error.h"
#include "pdf/api/font_match_list.h"
#include "pdf/api/std_wide_string.h"

// The owner must not be null and the index must be below its run count, because the getters index
// the runs directly.
CFontMatchCandidate::CFontMatchCandidate(CFontMatchList* owner, size_t index) : owner_(owner), index_(index) {
  owner_->AddRef();
}

CFontMatchCandidate::~CFontMatchCandidate() { owner_->Release(); }

IPdfWideString* CFontMatchCandidate::GetText() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(owner_->GetRuns()[index_].text.ToStdWString());
}

IPdfByteString* CFontMatchCandidate::GetEncodedText() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumByteString& bytes = owner_->GetRuns()[index_].bytes;
  // The explicit length keeps zero bytes inside the view.
  return NewByteStringFromCString(std::string_view(bytes.c_str(), bytes.GetLength()));
}

IPdfWideString* CFontMatchCandidate::GetFontName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const auto& face = owner_->GetRuns()[index_].face;
  return NewWideStringFromCString(face ? face->GetFullName() : std::wstring());
}
