/*
 * Makes the redaction objects without throwing: each creation yields null when memory runs out,
 * and only NewRedactionFactory reports that through the last error.
 */
#include "hostapi/redaction/redaction_factory.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/redaction/redaction_applier.h"

IPdfRedactionApplier* CRedactionFactory::CreateRedactionApplier(uint32_t* reserved) {
  if (reserved) *reserved = 0;
  return new (std::nothrow) CRedactionApplier();
}

// The document is set before the applier is handed out under its handler interface, so the caller
// needs no further setup.
IPdfRedactionHandler* CRedactionFactory::CreateDocumentHandler(IPdfDocument* document) {
  auto* applier = new (std::nothrow) CRedactionApplier();
  if (!applier) return nullptr;
  applier->SetDocument(document);
  return static_cast<IPdfRedactionHandler*>(applier);
}

IPdfRedactionFactory* NewRedactionFactory() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* factory = new (std::nothrow) CRedactionFactory();
  if (!factory) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return factory;
}
