/*
 * Walks page content in list order, descending into forms, and collects the images large enough to
 * divide text. Each candidate is measured in page space, tested for size, clipped and then
 * classified from its image dictionary.
 */
#include "textedit/layout/regions/image_separators.h"

#include <algorithm>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace textedit {

namespace {

// Falls back to opaque when there is no image or dictionary to inspect.
int32_t ImageKind(const CPdfiumImageObject& object) {
  const CPdfiumImage* image = object.GetImage();
  const CPdfiumDictionary* dict = image ? image->GetDict() : nullptr;
  if (!dict) return kOpaqueImageSeparator;
  if (image->IsMask() || !dict->KeyExist("ColorSpace") || dict->GetBooleanFor("ImageMask", false)) {
    return kMaskedImageSeparator;
  }
  const CPdfiumObject* soft = dict->GetDirectObjectFor("SMask");
  // A direct object has number 0, so only a soft mask stored as an indirect object counts.
  if (soft && soft->GetObjNum() != 0) return kMaskedImageSeparator;
  return kOpaqueImageSeparator;
}

}  // namespace

bool IsSeparatingImageSize(float w, float h, float pageWidth, float pageHeight) {
  // Written as negated comparisons so that NaN sizes are rejected too.
  if (!(w >= 15.0f) || !(h >= 15.0f)) return false;
  // On a 600 x 800 page, 500 x 600 is dropped as a background, while 500 x 100 stays because its
  // height is under 560. A 20 x 50 image counts, a 20 x 40 one does not.
  if (w > 0.7f * pageWidth && h > 0.7f * pageHeight) return false;
  const float shortSide = std::min(w, h);
  const float longSide = std::max(w, h);
  return shortSide >= 30.0f || (shortSide >= 15.0f && longSide >= 45.0f) || w > 0.5f * pageWidth ||
         h > 0.5f * pageHeight;
}

void CollectImageRects(const CPdfiumPageObjects* holder, const CPdfiumMatrix& m, std::vector<CImageSeparator>* out,
                       const CPdfiumRect& pageRect, int depth) {
  if (!holder || !holder->IsParsed() || depth > kMaxImageFormDepth) return;
  const float pageWidth = pageRect.right - pageRect.left;
  const float pageHeight = pageRect.top - pageRect.bottom;
  for (auto p = holder->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    const CPdfiumPageObject* object = p->object;
    if (!object) continue;
    if (object->IsForm()) {
      const auto* form = static_cast<const CPdfiumFormObject*>(object);
      // The combined matrix carries nested objects straight to page space, and the raised depth
      // ends the recursion.
      if (form->GetForm()) CollectImageRects(form->GetForm(), form->formMatrix * m, out, pageRect, depth + 1);
      continue;
    }
    if (!object->IsImage()) continue;
    const auto* image = static_cast<const CPdfiumImageObject*>(object);
    CPdfiumRect rect = m.TransformRect(object->GetBBox());
    const float w = rect.right - rect.left;
    const float h = rect.top - rect.bottom;
    if (!IsSeparatingImageSize(w, h, pageWidth, pageHeight)) continue;
    // Clipped only after the size test, so an image hanging over the page edge is judged by its
    // full size.
    rect.Intersect(pageRect);
    out->push_back({rect, ImageKind(*image)});
  }
}

}  // namespace textedit
