#include "hostapi/ocr/ocr_region_object_list.h"

#include <new>

#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "platform/pdf/page/pdfium_page.h"

COcrRegionObjectList::COcrRegionObjectList(std::unique_ptr<CPdfiumPage> page, PdfRef<IPdfPageObjectList> list)
    : page_(std::move(page)), list_(std::move(list)) {}

// The list goes before the page whose objects it borrows.
COcrRegionObjectList::~COcrRegionObjectList() { list_.Reset(); }


std::unique_ptr<CPdfiumPage> COcrRegionObjectList::TakePage() {
  if (!page_) return nullptr;
  auto empty = std::make_unique<CPdfiumPage>();
  PdfRef<IPdfPageObjectList> list(CreatePageObjectList(nullptr, empty.get()));
  if (!list) return nullptr;
  list_ = std::move(list);
  empty_ = std::move(empty);
  return std::move(page_);
}

IPdfPageObjectList* NewOcrRegionObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page) {
  if (!page) return nullptr;
  PdfRef<IPdfPageObjectList> list(CreatePageObjectList(document, page.get()));
  if (!list) return nullptr;
  return new (std::nothrow) COcrRegionObjectList(std::move(page), std::move(list));
}
