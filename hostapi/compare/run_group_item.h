#pragma once

// CRunGroupItem: a line group of changed text items (runs or characters)
// that the sequence difference reports as one side of a record. Its bounds
// are the union of its members'; nothing compares it by content.

#include "hostapi/compare/compare_item.h"

namespace textedit::compare {

class CRunGroupItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  PdfRect GetBBox() override { return bounds_; }
  bool IsSame(CCompareItem*) override { return false; }

 private:
  friend CRunGroupItem* NewRunGroupItem(CCompareItem* const*, size_t, std::shared_ptr<CCompareState>);
  CRunGroupItem(uint32_t pageIndex, std::shared_ptr<CCompareState> state, const PdfRect& bounds);
  ~CRunGroupItem() override = default;

  uint32_t ComputeHash() override { return 0; }
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  PdfRect bounds_;
};

// A group over `count` (at least one) items: page index of the first,
// identity matrix. Null for no items; null with 0x8007000e when memory
// runs out.
CRunGroupItem* NewRunGroupItem(CCompareItem* const* items, size_t count, std::shared_ptr<CCompareState> state);

}  // namespace textedit::compare
