/*
 * Reads and replaces the image that an image object on a page draws. Both methods reach the engine
 * object through Core(), and the object list it sits in supplies the resources and the document to
 * check against.
 */
#include "hostapi/pageobjects/pdf_image_object.h"

#include <memory>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

CPdfImageObject::~CPdfImageObject() = default;

IPdfImageXObject* CPdfImageObject::GetImageXObject() {
  CPdfiumImageObject* object = Core().GetObject()->AsImage();
  CPdfiumPageObjects* list = Core().GetList();
  return CreateImageXObjectRef(object->image, list ? list->GetResources() : nullptr,
                               list ? list->GetPageResources() : nullptr);
}

bool CPdfImageObject::SetImageXObject(IPdfImageXObject* image) {
  std::shared_ptr<CPdfiumImage> engine = GetEngineImageXObject(image);
  CPdfiumImageObject* object = Core().GetObject()->AsImage();
  CPdfiumDocument* document = object->image ? object->image->GetDocument() : nullptr;
  CPdfiumPageObjects* list = Core().GetList();
  // The list's document wins over that of the present image. With neither known, an image of any
  // document is accepted.
  if (list) document = list->GetDocument();
  if (!engine || !engine->GetStream() || (document && engine->GetDocument() != document)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // An inline image gets its stream cloned, so the two objects do not share one stream; other
  // images are shared as they are.
  if (engine->IsInline()) {
    CPdfiumStream* stream = engine->GetStream();
    object->image = std::make_shared<CPdfiumImage>(
        engine->GetDocument(), std::unique_ptr<CPdfiumStream>(static_cast<CPdfiumStream*>(stream->Clone().release())));
  } else {
    object->image = std::move(engine);
  }
  // The bounds are worked out again once the new image is in place.
  object->CalcBoundingBox();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}
