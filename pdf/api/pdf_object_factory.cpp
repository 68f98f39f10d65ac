#include "pdf/api/pdf_object_factory.h"

#include "api/last_error.h"
#include "pdf/api/pdf_file_description.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

IPdfUnknown* NotBuilt() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

}  // namespace

IPdfUnknown* CPdfObjectFactory::CreateFormXObject(const PdfRect*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateWatermarkForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateBackgroundForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateHeaderForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateBatesForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateFont() { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateImage() { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateAnnotationCreator() { return NotBuilt(); }

IPdfFileSpec* CPdfObjectFactory::CreateFileSpec() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  CPdfiumDictionary* dict = pdf ? pdf->NewIndirect<CPdfiumDictionary>() : nullptr;
  if (!dict) return nullptr;
  return NewFileSpecObject(dict, document_);
}

IPdfUnknown* CPdfObjectFactory::CreateAction(uint32_t) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateDefaultAppearance() { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateColorSpace(uint32_t) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateTilingPattern(const PdfRect*, uint32_t, uint32_t) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateNumberFormat(IPdfWideString*, float) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateMeasure(IPdfWideString*, IPdfUnknown*, IPdfUnknown*, IPdfUnknown*) {
  return NotBuilt();
}
