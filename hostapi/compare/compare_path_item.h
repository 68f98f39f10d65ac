#pragma once

// CComparePathItem: a vector path of a compared page. It compares by its
// box and by the straight segments between its points (its children, kind
// 10); two paths are similar when they share a segment.

#include <vector>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_unknown.h"
#include "hostapi/compare/compare_item.h"

class CPdfiumPathObject;

namespace textedit::compare {

class CComparePathItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  // The object box (CompareObjectBox), computed once.
  PdfRect GetBBox() override;
  // Boxes within 0.0005 and the same segments in the same order.
  bool IsSame(CCompareItem* other) override;
  // Some segment hash of `other` is one of this path's.
  bool IsSimilar(CCompareItem* other) override;

  // The segment hashes after the count, ascending (built with the hash).
  const std::vector<uint32_t>& GetSortedSegmentHashes();

 private:
  friend CComparePathItem* NewPathItem(CPdfiumPathObject*, std::shared_ptr<CCompareState>, uint32_t,
                                       const PdfMatrix&, IPdfUnknown*);
  CComparePathItem(CPdfiumPathObject* object, std::shared_ptr<CCompareState> state, uint32_t pageIndex,
                   const PdfMatrix& matrix, IPdfUnknown* owner);
  ~CComparePathItem() override = default;

  // HashBytes over the segment signature {count + 1, segment hashes}.
  uint32_t ComputeHash() override;
  // One segment per pair of consecutive points, in page space (key 10);
  // no key-10 list for fewer than two points.
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  CPdfiumPathObject* object_;
  PdfRef<IPdfUnknown> owner_;
  bool hasBox_ = false;
  PdfRect box_;
  bool hasSignature_ = false;
  std::vector<uint32_t> sortedHashes_;
};

// A path item over `object` (borrowed; `owner`, when given, is held so that
// the object outlives the item); null with 0x8007000e when memory runs out
// and null for a null object.
CComparePathItem* NewPathItem(CPdfiumPathObject* object, std::shared_ptr<CCompareState> state, uint32_t pageIndex,
                              const PdfMatrix& matrix, IPdfUnknown* owner = nullptr);

}  // namespace textedit::compare
