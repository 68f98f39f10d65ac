/*
 * Presents one image object as a layout element: order and box are copied at construction, while
 * pixel size and alphas are asked of the object at each call, so it must outlive them.
 */
#include "layout/model/image_element.h"

#include <algorithm>

#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"

CImageElement::CImageElement(CPdfiumImageObject* image) : CPageElement(LayoutItemKind::kGraphic, image), image_(image) {
  if (image_) {
    // A negative drawing order becomes 0, as the unsigned cast would turn -1 into a huge number.
    orderNumber = static_cast<uint64_t>(std::max(0, image_->GetDrawOrder()));
    rect = image_->GetBBox();
  }
}

CImageElement::~CImageElement() = default;

uint64_t CImageElement::GetWidth() const {
  const CPdfiumImage* image = image_ ? image_->GetImage() : nullptr;
  return image ? image->GetPixelWidth() : 0;
}

uint64_t CImageElement::GetHeight() const {
  const CPdfiumImage* image = image_ ? image_->GetImage() : nullptr;
  return image ? image->GetPixelHeight() : 0;
}

uint32_t CImageElement::GetFillAlpha() const { return ObjectFillAlpha(GetSource()); }

uint32_t CImageElement::GetStrokeAlpha() const { return ObjectStrokeAlpha(GetSource()); }
