#include "lib/form_model_wiring.h"

#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/model/engine_model_wiring.h"

void WireFormModel(EngineModelWiring& wiring) {
  wiring.newFormModel = [](CEngineDocument* document, int) { return NewFormModel(document); };
  wiring.deleteFormModel = [](CFormModel* model) { delete model; };
  wiring.interFormOf = [](CFormModel* model) { return model ? model->GetPlatformForm() : nullptr; };
  // A page's widgets are about to go: their fields' records follow the
  // platform's control lists.
  wiring.addFieldWidgetOfControl = [](CFormModel* model, CEnginePage*, CPdfiumFormControl* control) {
    if (!model) return;
    if (auto record = model->FindControlForPlatformControl(control)) {
      if (auto field = record->FindFieldRecordOfControl(model)) field->RefreshFieldControls();
    }
  };
  wiring.findFieldOfControl = [](CFormModel* model, CPdfiumFormControl* control) {
    std::shared_ptr<CFormControlRecord> record = model ? model->FindControlForPlatformControl(control) : nullptr;
    return record ? record->FindFieldRecordOfControl(model) : std::shared_ptr<CFormFieldRecord>();
  };
  wiring.collectFieldWidgets = [](CFormModel* model, const std::shared_ptr<CFormFieldRecord>& field,
                                  const CPdfiumWideString&) {
    if (!model || !field) return false;
    return field->RebuildFieldControls();
  };
}
