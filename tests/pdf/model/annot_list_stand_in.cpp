#include "tests/pdf/model/annot_list_stand_in.h"

#include <map>
#include <memory>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page.h"

// The annotation layer's classes, as far as the stand-in needs them.
class CAnnotHandle {
 public:
  CPdfiumAnnot* annot = nullptr;
};

class CPageAnnotList {
 public:
  explicit CPageAnnotList(CPdfiumPage* page) : list(page) {}
  CPdfiumAnnotList list;
  std::map<const CPdfiumAnnot*, std::unique_ptr<CAnnotHandle>> handles;
};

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

EngineModelWiring StandInWiring(const EngineModelWiring& base) {
  EngineModelWiring wiring = base;
  wiring.newAnnotList = [](CEnginePage* page) { return new CPageAnnotList(page->GetPlatformPage()); };
  wiring.deleteAnnotList = [](CPageAnnotList* list) { delete list; };
  wiring.newFormModel = [](CEngineDocument* document, int) { return new CFormModel(document->GetPdfDocument()); };
  wiring.deleteFormModel = [](CFormModel* model) { delete model; };
  wiring.interFormOf = [](CFormModel* model) { return &model->form; };
  wiring.getAnnotCount = [](CPageAnnotList* list) { return static_cast<int32_t>(list->list.Count()); };
  wiring.getAnnotAt = [](CPageAnnotList* list, int32_t index) -> CAnnotHandle* {
    CPdfiumAnnot* annot = index >= 0 ? list->list.GetAt(static_cast<size_t>(index)) : nullptr;
    if (!annot) return nullptr;
    auto& handle = list->handles[annot];
    if (!handle) {
      handle = std::make_unique<CAnnotHandle>();
      handle->annot = annot;
    }
    return handle.get();
  };
  wiring.platformAnnotOf = [](CAnnotHandle* handle) { return handle->annot; };
  wiring.removeAnnotByHandle = [](CPageAnnotList* list, CAnnotHandle* handle, CPdfiumObjectList*) {
    const int index = list->list.GetIndex(handle->annot);
    if (index < 0) return false;
    const CPdfiumDictionary* dict = handle->annot->GetAnnotDict();
    list->handles.erase(handle->annot);
    list->list.RemoveAt(static_cast<size_t>(index));
    // Its popup goes with it.
    for (size_t i = list->list.Count(); i-- > 0;) {
      CPdfiumAnnot* other = list->list.GetAt(i);
      if (other->GetAnnotDict() && other->GetAnnotDict()->GetDictFor("Parent") == dict) {
        list->handles.erase(other);
        list->list.RemoveAt(i);
      }
    }
    return true;
  };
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
