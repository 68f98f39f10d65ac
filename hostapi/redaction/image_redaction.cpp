/*
 * Paints over parts of an image object and swaps in a new image holding the result.
 * RedactImageObject first reduces an existing clip through ReduceClip, then loads the image into a
 * bitmap, paints each rectangle through the object's matrix and builds a replacement from the
 * bitmap. The object is pointed at the new image only after it has been built.
 */
#include "hostapi/redaction/image_redaction.h"

#include <cmath>

#include "api/last_error.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_ref.h"
#include "hostapi/redaction/path_redaction.h"
#include "hostapi/redaction/redaction_bitmap.h"
#include "hostapi/redaction/redaction_color.h"

namespace {

// Rectangles smaller than half a unit both ways paint nothing.
bool TooSmall(const PdfRect& r) {
  // Edges are compared after rounding, and both axes must collapse: 10.6 to 11.4 gives 11 twice
  // and counts as nothing, while 10.4 to 10.6 gives 10 and 11 and is painted.
  return std::trunc(r.left + 0.5f) == std::trunc(r.right + 0.5f) &&
         std::trunc(r.bottom + 0.5f) == std::trunc(r.top + 0.5f);
}

}  // namespace

bool RedactImageObject(const PdfRect* rects, size_t count, IPdfColor* fill, IPdfImageObject* image,
                       IPdfDocument* document, uint32_t* replaced) {
  if (replaced) *replaced = 0;
  if (!image) return false;
  if (count == 0) return true;
  PdfRef<IPdfImageXObject> xobject(image->GetImageXObject());
  if (!xobject) return false;
  PdfRef<IPdfPageObject> page(image->GetPageObject());
  if (page) {
    PdfRef<IPdfClipPath> clip(page->GetClipPath());
    if (clip && clip->GetPathCount() > 0 && !ReduceClip(rects, count, image, false, nullptr)) return false;
  }
  PdfRef<IPdfObjectFactory> factory(document ? document->GetObjectFactory() : nullptr);
  if (!factory) return false;
  CRedactionBitmap bitmap;
  if (!bitmap.SetImage(xobject.Get())) return false;
  PdfRef<IPdfColorSpace> rgb(static_cast<IPdfColorSpace*>(factory->CreateColorSpace(2)));
  CRedactionColor paint;
  paint.Make(fill, 1.0f, rgb.Get());
  const PdfMatrix matrix = image->GetMatrix();
  for (size_t i = 0; i < count; ++i) {
    if (TooSmall(rects[i])) continue;
    if (!bitmap.PaintRect(rects[i], matrix, paint)) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
  }
  // Without a changed pixel the object keeps its image and `replaced` stays 0.
  if (!bitmap.IsModified()) return true;
  PdfRef<IPdfImage> images(static_cast<IPdfImage*>(factory->CreateImage()));
  PdfRef<IPdfImageXObject> made(bitmap.BuildReplacement(images.Get()));
  if (!made) return false;
  const uint32_t old = xobject->GetObjectNumber();
  if (!image->SetImageXObject(made.Get())) return false;
  // Reported only once the object has accepted the new image, so a failed switch leaves 0 here.
  if (replaced) *replaced = old;
  return true;
}
