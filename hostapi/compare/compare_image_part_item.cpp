/*
 * Makes the leaf items that mark a changed image region: each stores the box and page index it is
 * given. It never equals another item and has no children.
 */
#include "hostapi/compare/compare_image_part_item.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"

namespace textedit::compare {

CCompareImagePartItem::CCompareImagePartItem(const PdfRect& box, uint32_t pageIndex,
                                             std::shared_ptr<CCompareState> state)
    : CCompareItem(pageIndex, std::move(state), PdfMatrix{}), box_(box) {}

int32_t CCompareImagePartItem::GetKind() { return kPdfCompareImagePart; }

std::shared_ptr<CCompareChildren> CCompareImagePartItem::BuildChildren() {
  try {
    // An empty map says there are no children; null would say that memory ran out.
    return std::make_shared<CCompareChildren>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCompareImagePartItem* NewImagePartItem(const PdfRect& box, uint32_t pageIndex, std::shared_ptr<CCompareState> state) {
  // The nothrow form turns a failed allocation into null, so the error code can be set.
  auto* item = new (std::nothrow) CCompareImagePartItem(box, pageIndex, std::move(state));
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare
