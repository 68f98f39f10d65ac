/*
 * Replaces entries of the engine's wiring table while an AnnotListStandIn lives, so that tests get
 * the library's annotation list over a minimal form model. The constructor saves the current table
 * and installs a changed copy; the destructor puts the saved one back. Rebuilding a field's
 * widgets only records the field name, which tests read from a shared list.
 */
#include "tests/pdf/model/annot_list_stand_in.h"

#include <memory>

#include "lib/library_wiring.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"

// The form layer's classes, as far as the stand-in needs them.
class CFormModel {
 public:
  explicit CFormModel(CPdfiumDocument* document) : form(document, false) {}
  CPdfiumInterForm form;
};

class CFormFieldRecord {
 public:
  CPdfiumFormField* field = nullptr;
};

namespace model_test {

namespace {

// The entries the library installs, taken once; the table is left as it
// was, so that tests without the stand-in see no annotation layer.
const EngineModelWiring& LibraryWiring() {
  static const EngineModelWiring wiring = [] {
    const EngineModelWiring before = GetEngineModelWiring();
    WireLibrary();
    const EngineModelWiring after = GetEngineModelWiring();
    SetEngineModelWiring(before);
    return after;
  }();
  return wiring;
}

EngineModelWiring StandInWiring(const EngineModelWiring& base) {
  EngineModelWiring wiring = base;
  const EngineModelWiring& library = LibraryWiring();
  wiring.newAnnotList = library.newAnnotList;
  wiring.deleteAnnotList = library.deleteAnnotList;
  wiring.getAnnotCount = library.getAnnotCount;
  wiring.getAnnotAt = library.getAnnotAt;
  wiring.platformAnnotOf = library.platformAnnotOf;
  wiring.removeAnnotByHandle = library.removeAnnotByHandle;
  wiring.newFormModel = [](CEngineDocument* document, int) { return new CFormModel(document->GetPdfDocument()); };
  wiring.deleteFormModel = [](CFormModel* model) { delete model; };
  wiring.interFormOf = [](CFormModel* model) { return &model->form; };
  // Each call makes a new record, so two lookups of one control give different records with the
  // same field pointer.
  wiring.findFieldOfControl = [](CFormModel*, CPdfiumFormControl* control) {
    auto field = std::make_shared<CFormFieldRecord>();
    field->field = control->GetField();
    return field;
  };
  wiring.collectFieldWidgets = [](CFormModel*, const std::shared_ptr<CFormFieldRecord>&,
                                  const CPdfiumWideString& name) {
    AnnotListStandIn::RebuiltFields().push_back(name.ToUTF8().c_str());
    return true;
  };
  return wiring;
}

}  // namespace

std::vector<std::string>& AnnotListStandIn::RebuiltFields() {
  static std::vector<std::string> names;
  return names;
}

AnnotListStandIn::AnnotListStandIn() : saved_(GetEngineModelWiring()) {
  RebuiltFields().clear();
  SetEngineModelWiring(StandInWiring(saved_));
}

AnnotListStandIn::~AnnotListStandIn() { SetEngineModelWiring(saved_); }

}  // namespace model_test
