// CFormModel: the page steps of the widget lifecycle: placing, removing,
// restoring and replacing widget annotations in a page's annotation list.

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"

bool CFormModel::PlaceWidgetOnPage(CEnginePage* page, int32_t* index,
                                   const std::shared_ptr<CFormControlRecord>& control, bool newHandle) {
  CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
  CPdfiumDictionary* widget = control && control->GetPlatformControl() ? control->GetWidget() : nullptr;
  CPdfiumDocument* document = GetPdfDocument();
  if (!list || !widget || !document || !m_document || !index) return false;
  CAnnotHandle* handle = NewAnnotHandle(new CPdfiumAnnot(widget, document), true);
  SetAnnotObjectList(handle, document);
  const int32_t placed = list->InsertAnnotAt(*index, handle, document, newHandle);
  if (placed == -1) {
    // The list took nothing.
    DestroyAnnotHandle(handle);
    return false;
  }
  *index = placed;
  return true;
}

std::shared_ptr<CFormControlRecord> CFormModel::CreateFieldOnPage(CEnginePage* page, int32_t* index,
                                                                  const CPdfiumWideString& name, int type,
                                                                  bool makeUnique, uint8_t platformFlag) {
  std::shared_ptr<CFormControlRecord> control = CreateField(name, type, makeUnique, platformFlag);
  if (!control || !PlaceWidgetOnPage(page, index, control, true)) return nullptr;
  return control;
}

bool CFormModel::RemoveWidgetAnnotation(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& control) {
  CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
  CPdfiumDictionary* widget = control && control->GetPlatformControl() ? control->GetWidget() : nullptr;
  if (!list || !widget || !m_document) return false;
  CAnnotHandle* handle = list->FindAnnotByDict(widget);
  return handle && list->RemoveAnnotHandle(handle);
}

bool CFormModel::RemoveFieldWidget(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& control) {
  if (!RemoveWidgetAnnotation(page, control)) return false;
  return DetachWidgetControl(control, CPdfiumWideString());
}

std::shared_ptr<CFormControlRecord> CFormModel::RestoreWidgetOnPage(CEnginePage* page, int32_t* index,
                                                                    CPdfiumDictionary* widget) {
  std::shared_ptr<CFormControlRecord> control = FindFieldOfWidgetAnywhere(widget);
  if (!control) return nullptr;
  if (!ReattachWidget(false, &control) && !ReattachWidget(true, &control)) return nullptr;
  if (page) {
    int32_t fallback = -2;
    if (!PlaceWidgetOnPage(page, index ? index : &fallback, control, false)) return nullptr;
  }
  return control;
}

bool CFormModel::ReplaceWidgetAnnotation(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& oldControl,
                                         const std::shared_ptr<CFormControlRecord>& newControl) {
  CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
  CPdfiumDictionary* widget = newControl ? newControl->GetWidget() : nullptr;
  if (!list || !m_document || !widget || !oldControl) return false;
  if (!list->SetAnnotDictByObjNum(oldControl->GetControlWidgetObjNum(), widget)) return false;
  newControl->SetControlPage(page->GetPageDict(), GetPdfDocument());
  return true;
}
