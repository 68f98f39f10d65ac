#include "hostapi/base/pdf_page_label.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_list.h"

CPdfPageLabel::CPdfPageLabel(uint32_t startPage, uint32_t style, IPdfWideString* prefix, uint32_t startNumber)
    : startPage_(startPage), style_(style), prefix_(prefix), startNumber_(startNumber) {
  if (prefix_) prefix_->AddRef();
}

CPdfPageLabel::~CPdfPageLabel() {
  if (prefix_) prefix_->Release();
}

IPdfWideString* CPdfPageLabel::GetPrefix() {
  if (prefix_) prefix_->AddRef();
  return prefix_;
}

IPdfPageLabel* NewPageLabel(uint32_t startPage, uint32_t style, IPdfWideString* prefix, uint32_t startNumber) {
  auto* label = new (std::nothrow) CPdfPageLabel(startPage, style, prefix, startNumber);
  if (!label) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return label;
}

IPdfList* NewPageLabelList(const std::vector<IPdfPageLabel*>& labels) {
  std::vector<uint64_t> items;
  items.reserve(labels.size());
  for (IPdfPageLabel* label : labels) {
    if (label) label->AddRef();
    items.push_back(PdfListItem(label));
  }
  auto* list = new (std::nothrow) CPdfList<PdfListFlavour::kOwnedInterfaces>(std::move(items));
  if (!list) {
    for (IPdfPageLabel* label : labels) {
      if (label) label->Release();
    }
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return list;
}
