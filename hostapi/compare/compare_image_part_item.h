#pragma once

// CCompareImagePartItem: a region of an image whose pixels changed, as a
// box in page space. It is one side of a modify record that an image pair
// reports; nothing compares it further.

#include "hostapi/compare/compare_item.h"

namespace textedit::compare {

class CCompareImagePartItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  PdfRect GetBBox() override { return box_; }
  bool IsSame(CCompareItem*) override { return false; }

 private:
  friend CCompareImagePartItem* NewImagePartItem(const PdfRect&, uint32_t, std::shared_ptr<CCompareState>);
  CCompareImagePartItem(const PdfRect& box, uint32_t pageIndex, std::shared_ptr<CCompareState> state);
  ~CCompareImagePartItem() override = default;

  uint32_t ComputeHash() override { return 1; }
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  PdfRect box_;
};

// A part with `box` {left, right, bottom, top}; null with 0x8007000e when
// memory runs out.
CCompareImagePartItem* NewImagePartItem(const PdfRect& box, uint32_t pageIndex, std::shared_ptr<CCompareState> state);

}  // namespace textedit::compare
