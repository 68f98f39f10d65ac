// CFormModel: field names, creation and registration, detaching,
// restoring and moving widgets, and the field tree of a widget.

#include <algorithm>
#include <set>

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_limits.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"

CPdfiumWideString CFormModel::MakeFieldName(const CPdfiumWideString& name, bool makeUnique) {
  std::wstring text = name.ToStdWString();
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return CPdfiumWideString();
  text = text.substr(first, text.find_last_not_of(L' ') - first + 1);
  const CPdfiumWideString base(text);
  if (!makeUnique || !m_platformForm) return base;
  // The base itself while no field has it; afterwards base_N with a
  // counter that only grows.
  if (m_platformForm->CountFields(base) == 0) return base;
  uint32_t& counter = m_nameCounters[base];
  while (counter < UINT32_MAX) {
    ++counter;
    CPdfiumWideString candidate(text + L"_" + std::to_wstring(counter));
    if (m_platformForm->CountFields(candidate) == 0) return candidate;
  }
  return CPdfiumWideString();
}

std::shared_ptr<CFormControlRecord> CFormModel::CreateField(const CPdfiumWideString& name, int type, bool makeUnique,
                                                            uint8_t platformFlag) {
  if (!m_platformForm || type < 1 || type > 7) return nullptr;
  const CPdfiumWideString fieldName = MakeFieldName(name, makeUnique);
  if (fieldName.IsEmpty()) return nullptr;
  // Signature fields take no second widget.
  if (type == static_cast<int>(PdfiumFieldCode::kSignature) && m_platformForm->CountFields(fieldName) > 0) {
    return nullptr;
  }
  CPdfiumFormControl* control =
      m_platformForm->CreateControl(static_cast<PdfiumFieldCode>(type), fieldName, platformFlag != 0);
  if (!control || !control->GetField()) return nullptr;
  std::shared_ptr<CFormFieldRecord> record = FindFieldOfPlatformField(control->GetField());
  CPdfiumDictionary* widget = control->GetWidget();
  if (!record) {
    record = AddFieldRecord(control->GetField());
    if (!record || record->GetFieldControls().empty()) return nullptr;
  } else {
    record->RebindFieldRecord(control->GetField());
    record->RefreshFieldControls();
    if (!record->FindControlOfWidget(widget)) {
      auto made = std::make_shared<CFormControlRecord>(control);
      if (!record->AttachControl(made, this)) return nullptr;
    }
  }
  if (CPdfiumDictionary* parent = widget ? widget->GetDictFor("Parent") : nullptr) {
    if (parent->KeyExist("Fields")) widget->RemoveFor("Parent");
  }
  return record->FindControlOfWidget(widget);
}

std::shared_ptr<CFormFieldRecord> CFormModel::AddFieldRecord(CPdfiumFormField* field) {
  std::shared_ptr<CFormFieldRecord> record = CFormFieldRecord::CreateFieldRecord(field);
  if (!record) return nullptr;
  m_fields.push_back(record);
  return DropAcroFormParent(record);
}

std::shared_ptr<CFormFieldRecord> CFormModel::AddFieldByDict(CPdfiumDictionary* dict, const CPdfiumWideString& name) {
  if (!dict || !m_platformForm) return nullptr;
  CPdfiumWideString fieldName = name.IsEmpty() ? dict->GetUnicodeTextFor("T") : name;
  if (fieldName.IsEmpty()) return nullptr;
  CPdfiumFormField* field = AddPlatformFieldDict(dict, fieldName);
  return field ? AddFieldRecord(field) : nullptr;
}

CPdfiumFormField* CFormModel::AddPlatformFieldDict(CPdfiumDictionary* dict, const CPdfiumWideString& name) {
  // Linking a dictionary that is a field elsewhere makes that field again.
  CPdfiumFormField* field = nullptr;
  KeepingRecordsBound([&] { field = m_platformForm->AddFieldDict(dict, name); });
  return field;
}

const std::shared_ptr<CFormFieldRecord>& CFormModel::DropAcroFormParent(
    const std::shared_ptr<CFormFieldRecord>& record) {
  CPdfiumDictionary* dict = record ? record->GetFieldDict() : nullptr;
  const CPdfiumDictionary* parent = dict ? dict->GetDictFor("Parent") : nullptr;
  if (parent && parent->KeyExist("Fields")) dict->RemoveFor("Parent");
  return record;
}

bool CFormModel::DetachWidgetControl(const std::shared_ptr<CFormControlRecord>& control,
                                     const CPdfiumWideString& name) {
  if (!m_platformForm || !control || !control->GetPlatformControl()) return false;
  std::shared_ptr<CFormFieldRecord> record = control->FindFieldRecordOfControl(this);
  if (!record || record->GetFieldControls().empty()) return false;
  const uint32_t widgetNumber = control->GetControlWidgetObjNum();
  m_widgetFieldNames[widgetNumber] = name.IsEmpty() ? record->GetFieldFullName() : name;
  if (!record->DetachControl(control, this)) return false;
  std::shared_ptr<CFormControlRecord> detached = record->FindDetachedControl(widgetNumber);
  if (record->GetFieldControls().empty() && !MoveFieldToRemoved(record)) return false;
  // The page entry of a sole remaining widget, found before the platform
  // may fold that widget into its field's dictionary.
  std::shared_ptr<CEnginePage> page;
  int32_t entry = -1;
  if (record->GetFieldControls().size() == 1) {
    const std::shared_ptr<CFormControlRecord>& remaining = record->GetFieldControls().front();
    if (!remaining) return false;
    const int pageIndex = m_document ? remaining->GetControlPageIndex(GetPdfDocument()) : -1;
    if (pageIndex >= 0) page = m_document->GetPage(pageIndex);
    CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
    CAnnotHandle* handle = list ? list->FindAnnotByDict(remaining->GetWidget()) : nullptr;
    entry = handle ? list->IndexOfAnnot(handle) : -1;
  }
  // The platform lets go of the control; the detached record keeps it.
  if (detached && detached->GetPlatformControl()) {
    detached->TakePlatformControl(m_platformForm->DeleteControl(detached->GetPlatformControl()));
  }
  record->RefreshFieldControls();
  if (page && entry >= 0 && record->GetFieldControls().size() == 1) {
    const std::shared_ptr<CFormControlRecord>& remaining = record->GetFieldControls().front();
    CPdfiumDictionary* widget = remaining ? remaining->GetWidget() : nullptr;
    if (!widget) return false;
    if (widget->KeyExist("Subtype")) page->GetAnnotList()->SetAnnotDictAt(entry, widget);
  }
  return true;
}

bool CFormModel::MoveFieldToRemoved(const std::shared_ptr<CFormFieldRecord>& record) {
  if (!record) return false;
  auto at = std::find_if(m_fields.begin(), m_fields.end(), [&](const std::shared_ptr<CFormFieldRecord>& entry) {
    return entry && entry->GetFieldObjNum() == record->GetFieldObjNum();
  });
  if (at == m_fields.end()) return false;
  m_removedFields.push_back(*at);
  m_fields.erase(at);
  return true;
}

std::shared_ptr<CFormControlRecord> CFormModel::FindFieldOfWidgetAnywhere(const CPdfiumDictionary* widget) const {
  if (!widget) return nullptr;
  for (const auto& record : m_fields) {
    if (auto found = record ? record->FindDetachedControl(widget) : nullptr) return found;
  }
  for (const auto& record : m_removedFields) {
    if (auto found = record ? record->FindDetachedControl(widget) : nullptr) return found;
  }
  for (const auto& record : m_removedFields) {
    if (auto found = record ? record->FindControlOfWidget(widget) : nullptr) return found;
  }
  return nullptr;
}

bool CFormModel::ReattachWidget(bool fromRemoved, std::shared_ptr<CFormControlRecord>* control) {
  if (!m_platformForm || !control || !*control || !(*control)->GetWidget()) return false;
  CPdfiumDictionary* widget = (*control)->GetWidget();
  const uint32_t number = widget->GetObjNum();
  const CPdfiumWideString remembered = m_widgetFieldNames[number];
  FieldList& list = fromRemoved ? m_removedFields : m_fields;
  for (size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<CFormFieldRecord> record = list[i];
    if (!record) continue;
    if (!fromRemoved) {
      if (record->FindDetachedControl(number)) {
        if (record->GetFieldFullName() == remembered) {
          auto made = AddWidgetToField(record, widget);
          if (!made) return false;
          *control = made;
          return true;
        }
        auto field = AddFieldByDict(widget, remembered);
        if (!field || field->GetFieldControls().empty()) return false;
        *control = field->GetFieldControls().front();
        return true;
      }
      if (record->HoldsControl(control->get())) return true;
      continue;
    }
    std::shared_ptr<CFormControlRecord> detached = record->FindDetachedControl(number);
    if (detached) {
      record->AttachControl(detached, this);
    } else if (!record->HoldsControl(control->get())) {
      continue;
    }
    CPdfiumDictionary* dict = record->GetFieldDict();
    const CPdfiumWideString fieldName = remembered.IsEmpty() ? record->GetFieldFullName() : remembered;
    CPdfiumFormField* field = dict ? AddPlatformFieldDict(dict, fieldName) : nullptr;
    if (!field) return false;
    // The platform dropped the widget's control when it was detached.
    if (!m_platformForm->GetControlByDict(widget) && !m_platformForm->AddControl(field, widget)) return false;
    record->RebindFieldRecord(field);
    record->RebuildFieldControls();
    if (record->GetFieldControls().empty()) return false;
    *control = record->GetFieldControls().front();
    DropAcroFormParent(record);
    m_fields.push_back(record);
    m_removedFields.erase(m_removedFields.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

bool CFormModel::RestoreWidget(std::shared_ptr<CFormControlRecord>* control) {
  return ReattachWidget(false, control) || ReattachWidget(true, control);
}

std::shared_ptr<CFormControlRecord> CFormModel::AddWidgetToField(const std::shared_ptr<CFormFieldRecord>& record,
                                                                 CPdfiumDictionary* widget) {
  if (!m_platformForm || !record || !record->GetPlatformField() || !widget) return nullptr;
  CPdfiumFormControl* control = m_platformForm->AddControl(record->GetPlatformField(), widget);
  if (!control) return nullptr;
  // Adding may split a merged widget: the records follow the platform.
  record->RebindFieldRecord(control->GetField());
  auto made = std::make_shared<CFormControlRecord>(control);
  if (!record->AttachControl(made, this)) return nullptr;
  record->RefreshFieldControls();
  return record->FindControlOfWidget(widget);
}

std::shared_ptr<CFormControlRecord> CFormModel::MoveWidgetToField(const std::shared_ptr<CFormControlRecord>& control,
                                                                  const CPdfiumWideString& name) {
  if (!m_platformForm || !control || !control->GetWidget()) return nullptr;
  std::shared_ptr<CFormFieldRecord> record = control->FindFieldRecordOfControl(this);
  if (!record) return nullptr;
  const CPdfiumWideString target = MakeFieldName(name, false);
  if (target.IsEmpty()) return nullptr;
  const uint32_t number = control->GetControlWidgetObjNum();
  if (target == record->GetFieldFullName()) {
    m_widgetFieldNames[number] = target;
    return control;
  }
  const size_t matches = m_platformForm->CountFields(target);
  std::shared_ptr<CFormFieldRecord> existing;
  if (matches > 1) return nullptr;
  if (matches == 1) {
    existing = FindFieldOfPlatformField(m_platformForm->GetField(0, target));
    if (!existing || existing->GetFieldFullName() != target || existing->GetFieldType() != record->GetFieldType()) {
      return nullptr;
    }
  }
  CPdfiumDictionary* dict = LoadFieldTree(control->GetWidget(), GetPdfDocument());
  if (!dict) return nullptr;
  const int oldPage = control->GetControlPageIndex(GetPdfDocument());
  const bool detachedOld = DetachWidgetControl(control, CPdfiumWideString());
  if (!detachedOld) {
    if (!record->HoldsControl(control.get())) return nullptr;
    m_widgetFieldNames[number] = target;
  }
  std::shared_ptr<CFormControlRecord> moved;
  if (existing) {
    moved = AddWidgetToField(existing, dict);
  } else {
    auto field = AddFieldByDict(dict, target);
    if (field && !field->GetFieldControls().empty()) moved = field->GetFieldControls().front();
  }
  if (!moved) return nullptr;
  if (!detachedOld) {
    if (!DetachWidgetControl(moved, CPdfiumWideString())) return nullptr;
  } else if (oldPage >= 0) {
    std::shared_ptr<CEnginePage> page = m_document ? m_document->GetPage(oldPage) : nullptr;
    if (!page || !ReplaceWidgetAnnotation(page.get(), control, moved)) return nullptr;
  }
  m_movedControls[control] = moved;
  PrepareButtonState(moved->GetWidget(), 3);
  return moved;
}

std::shared_ptr<CFormControlRecord> CFormModel::FindMovedControl(
    const std::shared_ptr<CFormControlRecord>& control) const {
  auto found = m_movedControls.find(control);
  return found == m_movedControls.end() ? nullptr : found->second;
}

CPdfiumWideString CFormModel::GetRemovedWidgetName(uint32_t widgetObjNum) const {
  auto found = m_widgetFieldNames.find(widgetObjNum);
  return found == m_widgetFieldNames.end() ? CPdfiumWideString() : found->second;
}

// ---------------------------------------------------------------------------
// The field tree of a widget

void CopyWidgetEntries(const CPdfiumDictionary* source, CPdfiumDictionary* target, CPdfiumObjectList* objects,
                       const char* const* excluded, size_t excludedCount) {
  if (!source || !target || source->IsEmpty()) return;
  for (size_t i = 0; i < source->GetCount(); ++i) {
    const CPdfiumByteString& key = source->GetKeyAt(i);
    bool skip = false;
    for (size_t k = 0; k < excludedCount && !skip; ++k) skip = key == excluded[k];
    if (skip) continue;
    const CPdfiumObject* value = source->GetValueAt(i);
    if ((key == "AP" || key == "MK") && value->IsReference()) {
      const CPdfiumObject* resolved = value->GetDirect();
      std::unique_ptr<CPdfiumObject> copy = PdfiumCloneObject(resolved);
      if (!copy || !objects) continue;
      const uint32_t number = objects->AddIndirectObject(std::move(copy));
      if (!number) continue;
      target->SetFor(key.AsView(), objects->GetIndirectObject(number), objects);
      continue;
    }
    if (auto copy = PdfiumCloneObject(value)) target->SetFor(key.AsView(), std::move(copy));
  }
}

void MergeFieldAttributes(const CPdfiumDictionary* source, CPdfiumDictionary* target, CPdfiumObjectList* objects) {
  if (!source || !target) return;
  static constexpr const char* kExcluded[] = {"T", "Parent", "Kids", "AA", "P"};
  CopyWidgetEntries(source, target, objects, kExcluded, 5);
  const CPdfiumDictionary* sourceActions = source->GetDictFor("AA");
  if (!sourceActions) return;
  CPdfiumDictionary* targetActions = target->GetDictFor("AA");
  if (!targetActions) targetActions = target->SetNewFor<CPdfiumDictionary>("AA");
  CopyWidgetEntries(sourceActions, targetActions, objects, nullptr, 0);
}

CPdfiumDictionary* LoadFieldTree(CPdfiumDictionary* widget, CPdfiumObjectList* objects) {
  if (!widget || !objects) return nullptr;
  CPdfiumDictionary* made = objects->NewIndirect<CPdfiumDictionary>();
  if (!made) return nullptr;
  made->MarkModified();
  std::set<uint32_t> visited;
  CPdfiumDictionary* current = widget;
  size_t steps = 0;
  while (current) {
    if (current->KeyExist("FT")) break;
    if (visited.count(current->GetObjNum()) || ++steps > form_limits::kMaxParentChain) break;
    MergeFieldAttributes(current, made, objects);
    if (current->GetObjNum()) visited.insert(current->GetObjNum());
    current = current->GetDictFor("Parent");
  }
  if (current) MergeFieldAttributes(current, made, objects);
  return made;
}
