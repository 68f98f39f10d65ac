/*
 * Gives the element interface the answers of a plain rectangle, and holds the conversions from
 * float extents and alphas to integers. Width and height go through the same conversion, so a
 * reversed rectangle measures 0 instead of wrapping round.
 */
#include "layout/model/page_element.h"

#include <algorithm>
#include <limits>

#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/page/pdfium_page_object.h"

CPageElement::~CPageElement() = default;

uint64_t CPageElement::GetWidth() const { return ExtentToSize(rect.right - rect.left); }

uint64_t CPageElement::GetHeight() const { return ExtentToSize(rect.top - rect.bottom); }

uint32_t CPageElement::GetFillAlpha() const { return 100; }

uint32_t CPageElement::GetStrokeAlpha() const { return 100; }

bool CPageElement::WriteImage(IImageOutputStream*, PageImageType) const { return false; }

std::shared_ptr<CPageElement> CPageElement::MakeRasterCopy(const CPdfiumRect&, const CLayoutPage*) const {
  return nullptr;
}

bool CPageElement::GetDominantColor(const CPdfiumRect&, const CLayoutPage*, uint32_t*) const { return false; }

PageElementType CPageElement::GetTypeCode() const { return PageElementType::kNone; }

std::shared_ptr<const std::vector<uint8_t>> CPageElement::GetSourceJpeg() const { return nullptr; }

uint64_t ExtentToSize(float extent) {
  // 2^64 is the first float that no longer converts.
  constexpr float kLimit = 18446744073709551616.0f;
  // Written as a negation so that NaN, which fails the comparison, also gives 0; converting NaN to
  // an integer is undefined.
  if (!(extent > 0.0f)) return 0;
  if (extent >= kLimit) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(extent);
}

uint32_t AlphaToByte(float alpha) {
  // 0.5 gives 127.5 and so 128; 1.2 gives 306, which the clamp brings down to 255.
  int32_t value = PdfiumRound(alpha * 255.0f);
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

uint32_t ObjectFillAlpha(const CPdfiumPageObject* object) {
  // An object without a general state counts as opaque, unlike the base class default of 100.
  if (!object || !object->generalState.HasRef()) return 255;
  return AlphaToByte(object->generalState.GetFillAlpha());
}

uint32_t ObjectStrokeAlpha(const CPdfiumPageObject* object) {
  if (!object || !object->generalState.HasRef()) return 255;
  return AlphaToByte(object->generalState.GetStrokeAlpha());
}
