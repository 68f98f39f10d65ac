#include "pdf/model/engine_form_access.h"

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"

CPdfiumInterForm* GetDocumentInterForm(CEngineDocument* document) {
  CFormModel* model = document ? document->GetFormModel() : nullptr;
  auto interFormOf = GetEngineModelWiring().interFormOf;
  return model && interFormOf ? interFormOf(model) : nullptr;
}
