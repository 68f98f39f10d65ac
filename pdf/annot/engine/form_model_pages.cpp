// CFormModel: the page steps of the widget lifecycle: placing, removing,
// restoring and replacing widget annotations in a page's annotation list.

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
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

namespace {

// True when the page that the widget's P names is not `pageDict` and
// lists the widget in its Annots.
bool ListedOnOtherPage(const CPdfiumDictionary* widget, const CPdfiumDictionary* pageDict) {
  const CPdfiumDictionary* owner = widget->GetDictFor("P");
  if (!owner || owner == pageDict) return false;
  const CPdfiumArray* annots = owner->GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    if (annots->GetDictAt(i) == widget) return true;
  }
  return false;
}

}  // namespace

bool CFormModel::AddFieldWidget(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& control) {
  CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
  CPdfiumFormControl* platform = control ? control->GetPlatformControl() : nullptr;
  CPdfiumDictionary* widget = platform ? control->GetWidget() : nullptr;
  if (!list || !widget || !m_document || !m_platformForm) return false;
  // Only a widget of this document's fields may join one of its pages.
  CPdfiumFormField* platformField = platform->GetField();
  if (!platformField || platformField->GetForm() != m_platformForm.get()) return false;
  std::shared_ptr<CFormFieldRecord> field = FindFieldByWidget(widget);
  if (!field) return false;
  if (!list->FindAnnotByDict(widget)) {
    // An annotation belongs to one page: a widget another page lists stays
    // there.
    if (ListedOnOtherPage(widget, page->GetPageDict())) return false;
    int32_t index = -2;
    if (!PlaceWidgetOnPage(page, &index, control, true)) return false;
  }
  field->RefreshFieldControls();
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

std::shared_ptr<CFormControlRecord> CFormModel::AddCopiedFieldWidget(CPdfiumDictionary* widget) {
  if (!widget || !m_platformForm || GetAnnotSubtypeCode(widget) != kAnnotWidget || !widget->KeyExist("FT")) {
    return nullptr;
  }
  // The copy stands alone: its parent and page are those of the source.
  widget->RemoveFor("Parent");
  widget->RemoveFor("Kids");
  widget->RemoveFor("P");
  const CPdfiumWideString name = MakeFieldName(widget->GetUnicodeTextFor("T"), true);
  if (name.IsEmpty()) return nullptr;
  annot_detail::WriteText(widget, "T", name);
  std::shared_ptr<CFormFieldRecord> field = AddFieldByDict(widget, name);
  if (!field) return nullptr;
  return field->FindControlOfWidget(widget);
}

std::shared_ptr<CFormControlRecord> CFormModel::PasteField(const std::vector<uint8_t>& buffer) {
  if (!m_document || buffer.empty()) return nullptr;
  CAnnotHandle* handle = LoadAnnotFromBuffer(buffer, m_document);
  CPdfiumDictionary* widget = handle ? handle->GetDict() : nullptr;
  std::shared_ptr<CFormControlRecord> control = AddCopiedFieldWidget(widget);
  DestroyAnnotHandle(handle);
  return control;
}

std::shared_ptr<CFormControlRecord> CFormModel::PasteFieldOnPage(CEnginePage* page, int32_t* index,
                                                                 const uint8_t* bytes, size_t count) {
  if (!bytes || !count) return nullptr;
  std::shared_ptr<CFormControlRecord> control = PasteField(std::vector<uint8_t>(bytes, bytes + count));
  if (!control || !PlaceWidgetOnPage(page, index, control, true)) return nullptr;
  return control;
}

std::shared_ptr<CFormControlRecord> CFormModel::ImportControl(const std::shared_ptr<CFormControlRecord>& control) {
  CPdfiumFormControl* platform = control ? control->GetPlatformControl() : nullptr;
  CPdfiumDictionary* widget = platform ? control->GetWidget() : nullptr;
  CPdfiumFormField* field = platform ? platform->GetField() : nullptr;
  CPdfiumDocument* document = GetPdfDocument();
  if (!widget || !field || !field->GetForm() || !document) return nullptr;
  if (field->GetForm() == m_platformForm.get() || field->GetForm()->GetDocument() == document) return nullptr;
  CPdfiumAnnot source(widget, field->GetForm()->GetDocument());
  CAnnotHandle* sourceHandle = NewAnnotHandle(&source, false);
  CAnnotHandle* copy = CopyAnnotToDocument(sourceHandle, document);
  DestroyAnnotHandle(sourceHandle);
  CPdfiumDictionary* made = copy ? copy->GetDict() : nullptr;
  if (made) {
    // The field entries the widget inherits, when they are plain values.
    static constexpr const char* kFieldKeys[] = {"FT", "Ff", "V", "DV", "DA", "Q", "Opt", "MaxLen", "TU"};
    for (const char* key : kFieldKeys) {
      if (made->KeyExist(key)) continue;
      const CPdfiumObject* value = field->GetFieldAttr(key);
      if (!value || value->IsReference()) continue;
      if (auto cloned = PdfiumCloneObject(value)) made->SetFor(key, std::move(cloned));
    }
    annot_detail::WriteText(made, "T", field->GetFullName());
  }
  std::shared_ptr<CFormControlRecord> imported = AddCopiedFieldWidget(made);
  DestroyAnnotHandle(copy);
  return imported;
}

std::shared_ptr<CFormControlRecord> CFormModel::CopyControlToPage(CEnginePage* page, int32_t* index,
                                                                  const std::shared_ptr<CFormControlRecord>& control) {
  std::shared_ptr<CFormControlRecord> imported = ImportControl(control);
  if (!imported || !PlaceWidgetOnPage(page, index, imported, true)) return nullptr;
  return imported;
}
