/*
 * Connects a shading object on the page with the public shading wrapper, in both directions.
 * GetShading makes a new wrapper over the pattern in use, and SetShading takes a share in the
 * pattern behind a wrapper.
 */
#include "hostapi/pageobjects/pdf_shading_object.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_shading.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"

CPdfShadingObject::~CPdfShadingObject() = default;

IPdfShading* CPdfShadingObject::GetShading() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreateShadingObject(Core().GetObject()->AsShading()->shading);
}

bool CPdfShadingObject::SetShading(IPdfShading* shading) {
  std::shared_ptr<CPdfiumShadingPattern> engine = GetEngineShading(shading);
  // Covers null as well as a shading the library did not make; the object keeps its pattern in
  // both cases.
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumShadingObject* object = Core().GetObject()->AsShading();
  object->shading = std::move(engine);
  // Must follow the assignment, so that the box is computed with the new pattern in place.
  object->CalcBoundingBox();
  return true;
}
