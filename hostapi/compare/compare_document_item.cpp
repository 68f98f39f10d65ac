/*
 * Builds the root item of one side of a comparison, whose children are page items made from a list
 * of page indices. The maker gives each document item one font-record map, and the page items all
 * receive that map, so font records can be shared between pages. Pages are created when the
 * children are first asked for, which is why the document and the index list must still be alive
 * then.
 */
#include "hostapi/compare/compare_document_item.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "hostapi/compare/compare_page_item.h"
#include "hostapi/compare/pdf_document_compare.h"

namespace textedit::compare {

CCompareDocumentItem::CCompareDocumentItem(IPdfDocument* document, const uint32_t* pages, uint64_t count,
                                           std::shared_ptr<CCompareState> state,
                                           std::shared_ptr<CCompareFontRecordMap> fonts)
    : CCompareItem(0xFFFFFFFFu, std::move(state), PdfMatrix{}), document_(document), pages_(pages), count_(count),
      fonts_(std::move(fonts)) {}

int32_t CCompareDocumentItem::GetKind() { return kPdfCompareDocument; }

std::shared_ptr<CCompareChildren> CCompareDocumentItem::BuildChildren() {
  try {
    auto children = std::make_shared<CCompareChildren>();
    // A missing document, list or page collection gives an empty map, because null is kept for
    // memory running out.
    if (!document_ || !pages_) return children;
    PdfRef<IPdfPages> collection(document_->GetPages());
    if (!collection) return children;
    for (uint64_t i = 0; i < count_; ++i) {
      // An index that names no page adds none; Compare notices the count.
      PdfRef<IPdfPage> page(collection->GetPage(static_cast<int32_t>(pages_[i])));
      if (!page) continue;
      PdfRef<CCompareItem> item(NewComparePageItem(page.Get(), pages_[i], GetStatePtr(), fonts_));
      // The page key appears in the map only once a page item has been made.
      if (item) (*children)[kPdfComparePage].push_back(std::move(item));
    }
    return children;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CCompareItem* NewCompareDocumentItem(IPdfDocument* document, const uint32_t* pages, uint64_t count,
                                     std::shared_ptr<CCompareState> state) {
  CCompareItem* item = nullptr;
  try {
    // make_shared throws on failure while the nothrow new returns null; both end in the single
    // error report below.
    auto fonts = std::make_shared<CCompareFontRecordMap>();
    item = new (std::nothrow) CCompareDocumentItem(document, pages, count, std::move(state), std::move(fonts));
  } catch (const std::bad_alloc&) {
    item = nullptr;
  }
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

IPdfDocumentCompare* CreateDocumentCompare() { return NewDocumentCompare(&NewCompareDocumentItem); }

}  // namespace textedit::compare
