/*
 * Compares two placed images, first for equality and then for the regions where their pixels
 * differ. The hash comes from the object's box alone, so images at the same place can be paired
 * without decoding. Decoding happens on first need, and the bitmap and its colour class are kept
 * for later calls. When a result list is given, changed pixel regions are scaled into the image's
 * page box and appended as pairs of image parts.
 */
#include "hostapi/compare/compare_image_item.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "hostapi/compare/changed_pixel_regions.h"
#include "hostapi/compare/compare_image_part_item.h"
#include "hostapi/compare/compare_object_box.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_result_list.h"

namespace textedit::compare {
namespace {

constexpr int kChannelTolerance = 5;
constexpr int32_t kProgressColumns = 50;

CPdfiumMatrix ToPlatform(const PdfMatrix& m) { return CPdfiumMatrix(m.a, m.b, m.c, m.d, m.e, m.f); }

// An 8-bit palette that is a grey ramp, rising or falling, at the indices
// 0, 10, ..., 250.
bool IsGreyPalette(const CPdfiumBitmap& bitmap) {
  // Index 0 already rules out at least one direction, as it must be black for a rising ramp and
  // white for a falling one. At index 10 a rising ramp needs 10 in each component and a falling
  // one 245. Only every tenth entry is looked at.
  bool rising = true;
  bool falling = true;
  for (int i = 0; i <= 250; i += 10) {
    const uint32_t argb = bitmap.GetPaletteArgb(i);
    const auto r = static_cast<int>((argb >> 16) & 0xFF);
    const auto g = static_cast<int>((argb >> 8) & 0xFF);
    const auto b = static_cast<int>(argb & 0xFF);
    if (r != i || g != i || b != i) rising = false;
    if (r != 255 - i || g != 255 - i || b != 255 - i) falling = false;
  }
  return rising || falling;
}

CImageColorClass ColorClassOf(const CPdfiumBitmap& bitmap, const CPdfiumImage& image) {
  const CPdfiumDictionary* dict = image.GetDict();
  // The one-bit test comes first, and the dictionary entry also catches an image whose decoded
  // bitmap is deeper than one bit. An 8-bit bitmap without a palette is grey before its palette
  // entries would be examined.
  if (bitmap.GetBPP() == 1 || (dict && dict->GetIntegerFor("BitsPerComponent") == 1))
    return CImageColorClass::kBlackAndWhite;
  if (bitmap.GetBPP() == 8 && bitmap.GetPalette().empty()) return CImageColorClass::kGrey;
  if (bitmap.GetFormat() == pdfium_bitmap_format::k8bppMask) return CImageColorClass::kGrey;
  if (bitmap.GetBPP() == 8 && !bitmap.IsMask() && IsGreyPalette(bitmap)) return CImageColorClass::kGrey;
  return CImageColorClass::kColor;
}

}  // namespace

bool PixelsDiffer(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    // The tolerance is inclusive: channel values 100 and 105 agree, 100 and 106 differ. Alpha is
    // tested like the colour channels.
    if (std::abs(ca - cb) > kChannelTolerance) return true;
  }
  return false;
}

CCompareImageItem::CCompareImageItem(CPdfiumImageObject* object, std::shared_ptr<CCompareState> state,
                                     uint32_t pageIndex, const PdfMatrix& matrix, IPdfUnknown* owner)
    : CCompareItem(pageIndex, std::move(state), matrix), object_(object), owner_(PdfRef<IPdfUnknown>::Share(owner)) {}

// Defined here because the header only forward-declares CPdfiumBitmap, and unique_ptr needs the
// complete type to delete it.
CCompareImageItem::~CCompareImageItem() = default;

int32_t CCompareImageItem::GetKind() { return kPdfCompareImage; }

PdfRect CCompareImageItem::GetBBox() {
  // A separate flag marks the box as computed, so no rectangle value has to stand for "not yet
  // known".
  if (!hasBox_) {
    box_ = CompareObjectBox(*object_, GetMatrix());
    hasBox_ = true;
  }
  return box_;
}

PdfMatrix CCompareImageItem::PlacementMatrix() const {
  // The operand order matters: swapping them would apply the item's matrix before the object's
  // own.
  const CPdfiumMatrix m = object_->matrix * ToPlatform(GetMatrix());
  return {m.a, m.b, m.c, m.d, m.e, m.f};
}

uint32_t CCompareImageItem::ComputeHash() {
  // Rounding outwards to whole units lets slightly shifted images share a hash: left edges at 10.2
  // and 10.4 both become 10. The item's matrix is left out here and is covered by the placement
  // test in IsSame.
  const CPdfiumIntRect box = object_->GetBBox().GetOuterRect();
  const uint32_t first = PairHash(box.left, static_cast<uint32_t>(box.top));
  const uint32_t second = PairHash(box.right, static_cast<uint32_t>(box.bottom));
  return PairHash(static_cast<int32_t>(first), second);
}

std::shared_ptr<CCompareChildren> CCompareImageItem::BuildChildren() {
  try {
    return std::make_shared<CCompareChildren>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool CCompareImageItem::LoadBitmap() {
  // Only success is remembered; an image that failed to decode is tried again at the next call.
  if (bitmap_) return true;
  CPdfiumImage* image = object_->GetImage();
  if (!image || !image->GetStream()) return false;
  try {
    CPdfiumImageLoadOptions options;
    options.colorSpaces = CPdfiumPageDataCache::Get(image->GetDocument());
    CPdfiumImageLoader loader;
    if (loader.Load(image->GetStream(), options) != PdfiumImageLoadStatus::kDone) return false;
    std::unique_ptr<CPdfiumBitmap> bitmap = loader.DetachBitmap();
    if (!bitmap) return false;
    // A soft mask of the image's own size takes part as the alpha channel.
    if (std::unique_ptr<CPdfiumBitmap> mask = loader.DetachMask()) {
      // Conversion is tried only when the mask has another format. A mask of a different size, or
      // one that cannot be converted, is dropped and the bitmap is compared without it.
      if (mask->GetWidth() == bitmap->GetWidth() && mask->GetHeight() == bitmap->GetHeight() &&
          (mask->GetFormat() == pdfium_bitmap_format::k8bppMask ||
           mask->ConvertFormat(pdfium_bitmap_format::k8bppMask)))
        bitmap->SetAlphaMask(mask.get());
    }
    colorClass_ = ColorClassOf(*bitmap, *image);
    // Set last, because a non-null bitmap marks the image as loaded and its colour class as valid.
    bitmap_ = std::move(bitmap);
    return true;
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
}

bool CCompareImageItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != kPdfCompareImage) return false;
  auto* image = static_cast<CCompareImageItem*>(other);
  const bool mine = LoadBitmap();
  const bool theirs = image->LoadBitmap();
  if (!mine || !theirs) return false;
  const CPdfiumBitmap& a = *bitmap_;
  const CPdfiumBitmap& b = *image->bitmap_;
  // Equal sizes must be established before the pixel loop, which uses the same coordinates for
  // both bitmaps.
  if (colorClass_ != image->colorClass_ || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
    return false;
  if (!MatricesNearlyEqual(PlacementMatrix(), image->PlacementMatrix())) return false;
  for (int x = 0; x < a.GetWidth(); ++x)
    for (int y = 0; y < a.GetHeight(); ++y)
      if (PixelsDiffer(a.GetPixelARGB(x, y), b.GetPixelARGB(x, y))) return false;
  return true;
}

bool CCompareImageItem::IsSimilar(CCompareItem* other) {
  // Pixels play no part here, so two different pictures in the same box still count as versions of
  // each other.
  return other && other->GetKind() == kPdfCompareImage && GetHash() == other->GetHash();
}

bool CCompareImageItem::CompareWhole(CCompareItem* other, IPdfProgress* progress) {
  return CompareWhole(other, progress, nullptr);
}

bool CCompareImageItem::CompareWhole(CCompareItem* other, IPdfProgress* progress, CCompareResultList* results) {
  // True means the pair is settled, not that the images are equal; the early exits below return it
  // too, without adding records.
  if (!results || !other || other->GetKind() != kPdfCompareImage) return true;
  auto* image = static_cast<CCompareImageItem*>(other);
  LoadBitmap();
  image->LoadBitmap();
  if (!bitmap_ || !image->bitmap_) return true;
  const CPdfiumBitmap& a = *bitmap_;
  const CPdfiumBitmap& b = *image->bitmap_;
  if (colorClass_ != image->colorClass_ || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
    return true;
  const int32_t width = a.GetWidth();
  const int32_t height = a.GetHeight();
  std::vector<CPixelRegion> regions;
  try {
    // The second callback returns false to end the scan, and then no region is reported, not even
    // those already found. Progress is set at every 50th column: column 50 of 200 gives 0.25.
    const bool whole = FindChangedPixelRegions(
        width, height, [&](int32_t x, int32_t y) { return PixelsDiffer(a.GetPixelARGB(x, y), b.GetPixelARGB(x, y)); },
        [&](int32_t x) {
          if (!progress) return true;
          if (progress->IsStopRequested()) return false;
          if (x % kProgressColumns == 0) progress->SetPosition(static_cast<float>(x) / static_cast<float>(width));
          return true;
        },
        &regions);
    if (!whole) return true;
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return true;
  }
  // Pixel rows run top down over the image's box.
  const PdfRect box = GetBBox();
  // With a box from 0 to 200 across and 100 pixel columns, sx is 2, so a region from 10 to 20
  // covers 20 to 40 on the page. With top 700, bottom 600 and 50 rows, sy is 2, and rows 5 to 10
  // cover 680 to 690.
  const float sx = (box.right - box.left) / static_cast<float>(width);
  const float sy = (box.top - box.bottom) / static_cast<float>(height);
  for (const CPixelRegion& region : regions) {
    const float x1 = box.left + static_cast<float>(region.minX) * sx;
    const float x2 = box.left + static_cast<float>(region.maxX) * sx;
    const float y1 = box.top - static_cast<float>(region.maxY) * sy;
    const float y2 = box.top - static_cast<float>(region.minY) * sy;
    const PdfRect part{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    // Both parts take their box from this image's placement and differ only in page index.
    PdfRef<CCompareItem> oldPart(NewImagePartItem(part, GetPageIndex(), GetStatePtr()));
    PdfRef<CCompareItem> newPart(NewImagePartItem(part, image->GetPageIndex(), GetStatePtr()));
    if (oldPart || newPart) results->Append(NewCompareResult(oldPart.Get(), newPart.Get()));
  }
  if (progress) progress->SetPosition(1.0f);
  return true;
}

CCompareImageItem* NewImageItem(CPdfiumImageObject* object, std::shared_ptr<CCompareState> state, uint32_t pageIndex,
                                const PdfMatrix& matrix, IPdfUnknown* owner) {
  // A null object returns null without setting the last error, unlike a failed allocation.
  if (!object) return nullptr;
  auto* item = new (std::nothrow) CCompareImageItem(object, std::move(state), pageIndex, matrix, owner);
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare
