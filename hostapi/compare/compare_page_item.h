#pragma once

// CComparePageItem: one compared page. It is the same as another page of
// the same size that renders to the same pixels, and similar to one whose
// rendered rows mostly recur in it (the render signature: one hash per row
// of a bitmap at most 256 rows high). Its children are the page's text
// items at the run's text level, its paths and its images, in reading
// order.

#include <memory>
#include <vector>

#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_page.h"
#include "hostapi/compare/compare_font_record.h"
#include "hostapi/compare/compare_item.h"

class CPdfiumPageObjects;
struct CPdfiumMatrix;

namespace textedit::compare {

class CComparePageItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  // {min(0, w), max(0, w), min(0, h), max(0, h)} for the page size (w, h).
  PdfRect GetBBox() override;
  bool IsSame(CCompareItem* other) override;
  bool IsSimilar(CCompareItem* other) override;

  IPdfPage* GetPage() const { return page_.Get(); }
  // The row signature (length first, row hashes sorted after it); empty
  // until the page is rendered.
  const std::vector<uint32_t>& GetRowSignature() const { return rows_; }

 private:
  friend CComparePageItem* NewComparePageItem(IPdfPage*, uint32_t, std::shared_ptr<CCompareState>,
                                              std::shared_ptr<CCompareFontRecordMap>);
  CComparePageItem(IPdfPage* page, uint32_t pageIndex, std::shared_ptr<CCompareState> state,
                   std::shared_ptr<CCompareFontRecordMap> fonts);
  ~CComparePageItem() override;

  uint32_t ComputeHash() override;
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  // Adds the items of one object list, mapped by `matrix`, to `children`:
  // its objects in list order (forms recursively), then at the levels 3 to
  // 6 the text items of the list's own text model.
  void CollectCompareItems(CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix, CCompareChildren* children,
                           int depth);
  // The text items of the text model built over `objects` (the page's own
  // list or a form's content) at the run's level, mapped by `matrix`.
  void CollectTextModelItems(CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix, CCompareChildren* children);

  PdfRef<IPdfPage> page_;
  std::vector<PdfRef<IPdfTextPage>> textPages_;
  std::shared_ptr<CCompareFontRecordMap> fonts_;
  std::vector<uint32_t> rows_;
  std::vector<uint32_t> columns_;
  // The form drawings the current children walk has entered.
  size_t formDraws_ = 0;
};

// A page item over `page` (a reference taken) with `pageIndex`, its page's
// place in its document. Null with 0x8007000e when memory runs out.
CComparePageItem* NewComparePageItem(IPdfPage* page, uint32_t pageIndex, std::shared_ptr<CCompareState> state,
                                     std::shared_ptr<CCompareFontRecordMap> fonts);

// Puts the items of a list in reading order: higher tops first; tops within
// 1e-5 left to right. Stable.
void SortReadingOrder(CCompareItemList* items);

}  // namespace textedit::compare
