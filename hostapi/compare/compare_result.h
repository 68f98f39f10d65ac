#pragma once

// CCompareResult: one difference of a comparison, over an old item, a new
// item or both (delete, insert, modify). It holds its items, and through
// them the comparison state, so details can be opened after the
// comparison object is gone.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document_compare.h"
#include "hostapi/compare/compare_item.h"

namespace textedit::compare {

class CCompareResult final : public CPdfRefCounted<IPdfCompareResult> {
 public:
  int32_t GetKind() override;
  int32_t GetContentKind() override;
  PdfQuad GetOldQuad() override;
  PdfQuad GetNewQuad() override;
  int32_t GetOldPageIndex() override;
  int32_t GetNewPageIndex() override;
  IPdfCompareResults* CompareDetails(IPdfProgress* progress) override;

  CCompareItem* GetOldItem() const { return old_.Get(); }
  CCompareItem* GetNewItem() const { return new_.Get(); }

 private:
  friend CCompareResult* NewCompareResult(CCompareItem*, CCompareItem*);
  CCompareResult(CCompareItem* oldItem, CCompareItem* newItem);
  ~CCompareResult() override = default;

  PdfRef<CCompareItem> old_;
  PdfRef<CCompareItem> new_;
};

// A record over the items (either may be null, not both), holding one
// reference on each; null with 0x8007000e when memory runs out.
CCompareResult* NewCompareResult(CCompareItem* oldItem, CCompareItem* newItem);

// The quad of an item's bounds: (left, bottom), (left, top), (right, top),
// (right, bottom); a path segment's bounds {x1, x2, y1, y2} give (x1, y1)
// twice, then (x2, y2) twice.
PdfQuad QuadOfItem(CCompareItem* item);

}  // namespace textedit::compare
