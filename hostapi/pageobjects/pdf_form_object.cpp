#include "hostapi/pageobjects/pdf_form_object.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"

CPdfFormObject::~CPdfFormObject() = default;

IPdfFormXObject* CPdfFormObject::GetFormXObject() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreateFormXObjectRef(Core().GetObject()->AsForm()->GetForm(), Core().GetDocument(), false);
}

// The object draws its own copy of the form: a form belongs to the one
// form object that holds it, so sharing one would free it twice.
bool CPdfFormObject::SetFormXObject(IPdfFormXObject* form) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CPdfiumFormObject* object = Core().GetObject()->AsForm();
  if (engine == object->GetForm()) return true;
  object->form = engine->CopyForm();
  object->CalcBoundingBox();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}
