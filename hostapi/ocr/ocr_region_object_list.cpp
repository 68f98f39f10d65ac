/*
 * Wraps an imported page in an object list that owns it and can later give it up.
 */
#include "hostapi/ocr/ocr_region_object_list.h"

#include <new>

#include "platform/pdf/page/pdfium_page.h"

COcrRegionObjectList::COcrRegionObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page)
    : CPdfPageObjectList(document, page.get()), page_(std::move(page)) {}

COcrRegionObjectList::~COcrRegionObjectList() = default;

std::unique_ptr<CPdfiumPage> COcrRegionObjectList::TakePage() {
  if (!page_) return nullptr;
  auto empty = std::make_unique<CPdfiumPage>();
  // The list must point at another page before this one leaves; empty_ keeps that page alive while
  // the list uses it.
  Rebind(nullptr, empty.get());
  empty_ = std::move(empty);
  return std::move(page_);
}

IPdfPageObjectList* NewOcrRegionObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page) {
  if (!page) return nullptr;
  return new (std::nothrow) COcrRegionObjectList(document, std::move(page));
}
