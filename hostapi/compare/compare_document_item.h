#pragma once

// CCompareDocumentItem: the root of one side of a comparison run. Its
// children are the pages of its page list, in list order (key 1), which
// share the document's font-record map.

#include <cstdint>
#include <memory>

#include "api/public/pdf_document.h"
#include "api/public/pdf_document_compare.h"
#include "hostapi/compare/compare_font_record.h"
#include "hostapi/compare/compare_item.h"

namespace textedit::compare {

class CCompareDocumentItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  PdfRect GetBBox() override { return PdfRect{}; }
  bool IsSame(CCompareItem*) override { return false; }

 private:
  friend CCompareItem* NewCompareDocumentItem(IPdfDocument*, const uint32_t*, uint64_t,
                                              std::shared_ptr<CCompareState>);
  CCompareDocumentItem(IPdfDocument* document, const uint32_t* pages, uint64_t count,
                       std::shared_ptr<CCompareState> state, std::shared_ptr<CCompareFontRecordMap> fonts);
  ~CCompareDocumentItem() override = default;

  uint32_t ComputeHash() override { return 0; }
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  // Borrowed: the caller of Compare keeps the document and the list alive.
  IPdfDocument* document_;
  const uint32_t* pages_;
  uint64_t count_;
  std::shared_ptr<CCompareFontRecordMap> fonts_;
};

// The document item maker of the comparison object: a document item over
// the page list. Null with 0x8007000e when memory runs out.
CCompareItem* NewCompareDocumentItem(IPdfDocument* document, const uint32_t* pages, uint64_t count,
                                     std::shared_ptr<CCompareState> state);

// A comparison object whose runs compare pages through document and page
// items (factory slot 23). Null with 0x8007000e when memory runs out.
IPdfDocumentCompare* CreateDocumentCompare();

}  // namespace textedit::compare
