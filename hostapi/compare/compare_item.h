#pragma once

// CCompareItem: the base of everything a comparison compares (documents,
// pages, text-model elements, runs, characters, paths, images and their
// parts). Items are reference-counted internal objects; hosts reach them
// only through result records.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"

namespace textedit::compare {

class CCompareState;
class CCompareItem;

// The children of an item: kind code -> the items of that kind in reading
// order, one reference each.
using CCompareItemList = std::vector<PdfRef<CCompareItem>>;
using CCompareChildren = std::map<int32_t, CCompareItemList>;

class CCompareItem : public CPdfRefCounted<IPdfUnknown> {
 public:
  // Slot 5. The PdfCompareItemKind.
  virtual int32_t GetKind() = 0;
  // Slot 6. The bounds in page space {left, right, bottom, top}.
  virtual PdfRect GetBBox() = 0;
  // Slot 7. Whether `other` has the same content.
  virtual bool IsSame(CCompareItem* other) = 0;
  // Slot 8. Whether `other` is a changed version of this item; false for
  // kinds that are never similar, only the same.
  virtual bool IsSimilar(CCompareItem* other);
  // Slot 9. True when the pair is decided as a whole and its children are
  // not compared; false for every kind but those that say otherwise.
  virtual bool CompareWhole(CCompareItem* other, IPdfProgress* progress);

  // The cached content hash; a content hashing to 0 is hashed again at
  // each call.
  uint32_t GetHash();
  // The cached children, built on first use; null when they cannot be
  // built.
  const CCompareChildren* GetChildren();
  // Forgets the cached children.
  void DropChildren() { children_.reset(); }
  // The zero-based index of the item's page (0xFFFFFFFF for a document).
  uint32_t GetPageIndex() const { return pageIndex_; }
  const std::shared_ptr<CCompareState>& GetStatePtr() const { return state_; }
  CCompareState* GetState() const { return state_.get(); }
  const PdfMatrix& GetMatrix() const { return matrix_; }

 protected:
  CCompareItem(uint32_t pageIndex, std::shared_ptr<CCompareState> state, const PdfMatrix& matrix)
      : pageIndex_(pageIndex), state_(std::move(state)), matrix_(matrix) {}
  ~CCompareItem() override = default;

  // Slot 10. The content hash.
  virtual uint32_t ComputeHash() = 0;
  // Slot 11. The children map (empty for items without children); null
  // when memory runs out.
  virtual std::shared_ptr<CCompareChildren> BuildChildren() = 0;

 private:
  uint32_t hash_ = 0;
  uint32_t pageIndex_;
  std::shared_ptr<CCompareChildren> children_;
  std::shared_ptr<CCompareState> state_;
  PdfMatrix matrix_;
};

// Exact equality: equal hashes, then a's IsSame.
bool ItemsEqual(CCompareItem* a, CCompareItem* b);
// a's IsSimilar.
bool ItemsSimilar(CCompareItem* a, CCompareItem* b);

}  // namespace textedit::compare
