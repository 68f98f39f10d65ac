#include "hostapi/document/pdf_pages.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

int32_t CPdfPages::GetCount() { return document_ ? document_->GetPageCount() : 0; }

bool CPdfPages::Contains(IPdfPage* page) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* engine = GetEnginePage(page);
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  return document_ && document_->GetPageIndex(engine) >= 0;
}

IPdfPage* CPdfPages::GetPage(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!document_ || index < 0 || index >= document_->GetPageCount()) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return nullptr;
  }
  std::shared_ptr<CEnginePage> page = document_->GetPage(static_cast<int>(index));
  if (!page || !page->GetPlatformPage()) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return NewPdfPage(document_, std::move(page));
}

int32_t CPdfPages::IndexOf(IPdfPage* page) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CEnginePage* engine = GetEnginePage(page);
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return -1;
  }
  return document_ ? document_->GetPageIndex(engine) : -1;
}

IPdfPage* CPdfPages::AppendNewPage() { return InsertNewPage(GetCount()); }

IPdfPage* CPdfPages::InsertNewPage(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!document_ || index < 0 || !document_->InsertPage(index > INT32_MAX ? INT32_MAX : static_cast<int>(index))) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return GetPage(index);
}

IPdfPage* CPdfPages::AppendPage(IPdfPage* page) {
  if (!page) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return InsertPage(GetCount(), page);
}

IPdfPage* CPdfPages::InsertPage(int64_t index, IPdfPage* page) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!document_ || index < 0 || index > document_->GetPageCount()) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return nullptr;
  }
  if (!page) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  CEnginePage* engine = GetEnginePage(page);
  if (engine && document_->GetPageIndex(engine) >= 0) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (document_->InsertPageAt(engine, static_cast<int>(index)) < 0) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  // GetEnginePage answered, so `page` is the library's own page object.
  static_cast<CPdfPage*>(page)->SetReleaseOnDestroy(false);
  return GetPage(index);
}

int CPdfPages::IndexOfOwnPage(IPdfPage* page) {
  CEnginePage* engine = GetEnginePage(page);
  const int index = engine && document_ ? document_->GetPageIndex(engine) : -1;
  if (index < 0) SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return index;
}

bool CPdfPages::RemovePage(IPdfPage* page) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int index = IndexOfOwnPage(page);
  if (index < 0) return false;
  document_->DeletePage(index);
  return true;
}

bool CPdfPages::MovePage(uint32_t index, IPdfPage* page) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int current = IndexOfOwnPage(page);
  if (current < 0) return false;
  if (index >= static_cast<uint32_t>(document_->GetPageCount())) return false;
  return document_->MovePage(static_cast<int>(index), current) > 0;
}

bool CPdfPages::SwapPages(IPdfPage* first, IPdfPage* second) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int a = IndexOfOwnPage(first);
  if (a < 0) return false;
  const int b = IndexOfOwnPage(second);
  if (b < 0) return false;
  return document_->SwapPages(a, b) > 0;
}
