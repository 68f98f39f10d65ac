#pragma once

// CCompareImageItem: an image of a compared page. Two images are the same
// when they are placed alike and their decoded pixels agree within 5 per
// channel; two images at the same place that differ are compared as a
// whole, into the regions whose pixels changed (image parts, kind 12).

#include <memory>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_unknown.h"
#include "hostapi/compare/compare_item.h"

class CPdfiumBitmap;
class CPdfiumImageObject;

namespace textedit::compare {

class CCompareResultList;

// The colour class of a decoded image.
enum class CImageColorClass : uint32_t {
  kNotLoaded = 0,
  kColor = 1,
  kGrey = 2,
  kBlackAndWhite = 3,
};

class CCompareImageItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  // The object box (CompareObjectBox), computed once.
  PdfRect GetBBox() override;
  // Both decoded, the same colour class and size, placed alike (matrices
  // nearly equal) and every pixel within 5 per channel.
  bool IsSame(CCompareItem* other) override;
  // The same whole-unit box in the object's own coordinates.
  bool IsSimilar(CCompareItem* other) override;
  // Always true: an image pair is decided as a whole. Without a record list
  // the regions are not looked for.
  bool CompareWhole(CCompareItem* other, IPdfProgress* progress) override;
  // The same, appending one modify record of two image parts (this image's
  // the old side) per region whose pixels changed. The scan asks the
  // progress sink's stop query after each column and reports no region
  // when asked to stop.
  bool CompareWhole(CCompareItem* other, IPdfProgress* progress, CCompareResultList* results);

  // Decodes the image once; false when it cannot be decoded.
  bool LoadBitmap();
  const CPdfiumBitmap* GetBitmap() const { return bitmap_.get(); }
  CImageColorClass GetColorClass() const { return colorClass_; }

 private:
  friend CCompareImageItem* NewImageItem(CPdfiumImageObject*, std::shared_ptr<CCompareState>, uint32_t,
                                         const PdfMatrix&, IPdfUnknown*);
  CCompareImageItem(CPdfiumImageObject* object, std::shared_ptr<CCompareState> state, uint32_t pageIndex,
                    const PdfMatrix& matrix, IPdfUnknown* owner);
  ~CCompareImageItem() override;

  // PairHash of the object's whole-unit box {left, top, right, bottom}.
  uint32_t ComputeHash() override;
  std::shared_ptr<CCompareChildren> BuildChildren() override;
  // The image's unit square in page space: the object's matrix followed by
  // the item's.
  PdfMatrix PlacementMatrix() const;

  CPdfiumImageObject* object_;
  PdfRef<IPdfUnknown> owner_;
  std::unique_ptr<CPdfiumBitmap> bitmap_;
  CImageColorClass colorClass_ = CImageColorClass::kNotLoaded;
  bool hasBox_ = false;
  PdfRect box_;
};

// An image item over `object` (borrowed; `owner`, when given, is held so
// that the object outlives the item); null for a null object, null with
// 0x8007000e when memory runs out.
CCompareImageItem* NewImageItem(CPdfiumImageObject* object, std::shared_ptr<CCompareState> state, uint32_t pageIndex,
                                const PdfMatrix& matrix, IPdfUnknown* owner = nullptr);

// Whether two ARGB pixels differ by more than 5 in some channel.
bool PixelsDiffer(uint32_t a, uint32_t b);

}  // namespace textedit::compare
