#include "pdf/model/document_form_access.h"

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "platform/pdf/form/pdfium_inter_form.h"

CDocumentFormAccess::CDocumentFormAccess(CEngineDocument* document) {
  if (!document || !document->GetPdfDocument()) return;
  const EngineModelWiring& wiring = GetEngineModelWiring();
  if (wiring.newFormModel && wiring.interFormOf) {
    if (CFormModel* model = document->GetFormModel()) form_ = wiring.interFormOf(model);
    if (form_) return;
  }
  // Appearances are left as they are, as the form model's form does.
  own_ = std::make_unique<CPdfiumInterForm>(document->GetPdfDocument(), false);
  form_ = own_.get();
}

CDocumentFormAccess::~CDocumentFormAccess() = default;
