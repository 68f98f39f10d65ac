#include "hostapi/base/pdf_page_text_search.h"

#include <climits>
#include <new>
#include <string>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_find_ref.h"
#include "hostapi/base/private_ids.h"

CPdfPageTextSearch::CPdfPageTextSearch(std::shared_ptr<CEnginePage> page, std::unique_ptr<CTextFindRef> find)
    : page_(std::move(page)), find_(std::move(find)) {}

CPdfPageTextSearch::~CPdfPageTextSearch() = default;

bool CPdfPageTextSearch::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfPageTextSearchId)) return false;
  if (out) *out = find_.get();
  return true;
}

bool CPdfPageTextSearch::FindFirst(IPdfWideString* text, bool matchCase, bool wholeWord, uint32_t start) {
  if (!find_) return false;
  const std::wstring wanted = ReadWideArgument(text);
  // Starts past the last representable index find nothing rather than wrap.
  const int first = start > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(start);
  return find_->FindFirst(CPdfiumWideString(wanted), matchCase, wholeWord, first);
}

bool CPdfPageTextSearch::FindNext() { return find_ && find_->FindNext(); }

bool CPdfPageTextSearch::FindPrevious() { return find_ && find_->FindPrev(); }

uint32_t CPdfPageTextSearch::GetRectCount() { return find_ ? static_cast<uint32_t>(find_->GetMatchRects()) : 0; }

PdfRect CPdfPageTextSearch::GetRect(uint32_t index) {
  if (!find_ || index > static_cast<uint32_t>(INT_MAX)) return PdfRect();
  return CastToPublicRect(find_->GetMatchRect(static_cast<int>(index)));
}

IPdfWideString* CPdfPageTextSearch::GetMatchText(int32_t before, int32_t after) {
  if (!find_) return nullptr;
  return NewWideStringFromCString(find_->GetMatchText(before, after).ToStdWString());
}

void CPdfPageTextSearch::SetOptionalContent(IPdfOptionalContent*) {
  if (find_) find_->StartOver();
}

IPdfPageTextSearch* NewPageTextSearch(const std::shared_ptr<CEnginePage>& page) {
  if (!page) return nullptr;
  auto find = std::unique_ptr<CTextFindRef>(new (std::nothrow) CTextFindRef());
  if (!find) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  if (!find->Create(page.get())) return nullptr;
  auto* search = new (std::nothrow) CPdfPageTextSearch(page, std::move(find));
  if (!search) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return search;
}
