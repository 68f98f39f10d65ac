/*
 * Gives access to one form field through its platform field, and keeps two lists of shared control
 * records: those in use and those detached. Attribute calls pass to the platform field or edit the
 * field dictionary directly. The list in use is built from the platform's controls, and an index
 * given by a caller for a control counts in that list, not in the platform's. Detaching moves a
 * record to the other list and attaching puts it back, matched by widget object number. The
 * platform pointers are raw, so once the platform has replaced its field, RebindFieldRecord or
 * ResetPlatformField must run before further use.
 */
#include "pdf/annot/engine/form_field_record.h"

#include <algorithm>

#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_model.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// A rich-text value whose encoded text is longer than this goes into a
// stream.
constexpr size_t kMaxRichValueStringBytes = 64;

}  // namespace

// The constructor only stores the field pointer, so a record made without this function has no
// control records until RebuildFieldControls runs.
std::shared_ptr<CFormFieldRecord> CFormFieldRecord::CreateFieldRecord(CPdfiumFormField* field) {
  if (!field) return nullptr;
  auto record = std::make_shared<CFormFieldRecord>(field);
  record->RebuildFieldControls();
  return record;
}

CPdfiumDictionary* CFormFieldRecord::GetFieldDict() const { return field_ ? field_->GetFieldDict() : nullptr; }

uint32_t CFormFieldRecord::GetFieldObjNum() const {
  const CPdfiumDictionary* dict = GetFieldDict();
  return dict ? dict->GetObjNum() : 0;
}

// The platform's code is passed on as a plain cast, so the platform enumeration has to keep the
// numbering of the public type codes.
int CFormFieldRecord::GetFieldType() const { return field_ ? static_cast<int>(field_->GetFieldCode()) : 0; }

CPdfiumWideString CFormFieldRecord::GetFieldFullName() const {
  return field_ ? field_->GetFullName() : CPdfiumWideString();
}

CPdfiumWideString CFormFieldRecord::GetFieldAlternateName() const {
  return field_ ? field_->GetAlternateName() : CPdfiumWideString();
}

CPdfiumWideString CFormFieldRecord::GetFieldMappingName() const {
  return field_ ? field_->GetMappingName() : CPdfiumWideString();
}

namespace {

// Writes into the field's own dictionary, even where the value in force was inherited from a
// parent, and marks the form changed. Shared by the setters for TU, TM and DS.
void SetText(CPdfiumFormField* field, const char* key, const CPdfiumWideString& text) {
  CPdfiumDictionary* dict = field ? field->GetFieldDict() : nullptr;
  if (!dict) return;
  dict->SetFor(key, CPdfiumString::FromUnicodeText(text.AsView()));
  if (field->GetForm()) field->GetForm()->SetModified(true);
}

}  // namespace

void CFormFieldRecord::SetFieldAlternateName(const CPdfiumWideString& name) { SetText(field_, "TU", name); }
void CFormFieldRecord::SetFieldMappingName(const CPdfiumWideString& name) { SetText(field_, "TM", name); }

uint32_t CFormFieldRecord::GetFieldFlags() const { return field_ ? field_->GetFieldFlags() : 0; }

// Starts from the flags in force, so the other bits survive the write. With flags 5, setting mask
// 2 stores 7, and clearing mask 4 from 7 stores 3.
void CFormFieldRecord::SetFieldFlag(uint32_t mask, bool set) {
  if (!field_ || !GetFieldDict()) return;
  const uint32_t flags = GetFieldFlags();
  field_->SetFieldFlags(set ? (flags | mask) : (flags & ~mask));
}

bool CFormFieldRecord::IsFieldReadOnly() const { return HasFieldFlag(pdfium_field_flags::kReadOnly); }
void CFormFieldRecord::SetFieldReadOnly(bool readOnly) { SetFieldFlag(pdfium_field_flags::kReadOnly, readOnly); }
bool CFormFieldRecord::IsFieldRequired() const { return HasFieldFlag(pdfium_field_flags::kRequired); }
void CFormFieldRecord::SetFieldRequired(bool required) { SetFieldFlag(pdfium_field_flags::kRequired, required); }
// The stored bit means the opposite of the answer, so the field has to be checked first: without
// one the flags read as 0, which would count as exportable. The setter inverts its argument for
// the same reason.
bool CFormFieldRecord::IsFieldExportable() const { return field_ && !HasFieldFlag(pdfium_field_flags::kNoExport); }
void CFormFieldRecord::SetFieldExportable(bool exportable) {
  SetFieldFlag(pdfium_field_flags::kNoExport, !exportable);
}

CPdfiumDictionary* CFormFieldRecord::GetFieldAdditionalActions() const {
  const CPdfiumDictionary* dict = GetFieldDict();
  return dict ? dict->GetDictFor("AA") : nullptr;
}

CPdfiumWideString CFormFieldRecord::GetFieldValue() const {
  return field_ ? field_->GetValue(false) : CPdfiumWideString();
}

// The second argument of SetValue chooses the target: false writes the current value, true the
// default one, matching GetValue(false) and GetValue(true).
void CFormFieldRecord::SetFieldValue(const CPdfiumWideString& value) {
  if (field_) field_->SetValue(value, false, false);
}

CPdfiumWideString CFormFieldRecord::GetFieldDefaultValue() const {
  return field_ ? field_->GetValue(true) : CPdfiumWideString();
}

void CFormFieldRecord::SetFieldDefaultValue(const CPdfiumWideString& value) {
  if (field_) field_->SetValue(value, true, false);
}

CPdfiumWideString CFormFieldRecord::GetRichValue() const {
  return field_ ? field_->GetRichTextString() : CPdfiumWideString();
}

bool CFormFieldRecord::SetRichValue(const CPdfiumWideString& text) {
  CPdfiumDictionary* dict = GetFieldDict();
  CPdfiumInterForm* form = field_ ? field_->GetForm() : nullptr;
  if (!dict) return false;
  const CPdfiumByteString encoded = PdfiumEncodeTextString(text.AsView());
  // The limit applies to encoded bytes, not characters: 64 bytes still make a string, 65 make a
  // stream.
  if (encoded.GetLength() > kMaxRichValueStringBytes) {
    CPdfiumDocument* document = form ? form->GetDocument() : nullptr;
    CPdfiumStream* stream = document ? document->NewIndirect<CPdfiumStream>() : nullptr;
    // Leaves before RV is touched, so the earlier value stays when no stream can be made, for
    // instance because the field has no form to supply a document.
    if (!stream) return false;
    stream->SetData(reinterpret_cast<const uint8_t*>(encoded.c_str()), encoded.GetLength(), false);
    // PDF streams must be indirect objects, so the document is passed along and RV refers to the
    // stream instead of containing it.
    dict->SetFor("RV", stream, document);
  } else {
    dict->SetFor("RV", CPdfiumString::FromUnicodeText(text.AsView()));
  }
  if (form) form->SetModified(true);
  return true;
}

CPdfiumWideString CFormFieldRecord::GetFieldDefaultStyle() const {
  const CPdfiumObject* ds = field_ ? field_->GetFieldAttr("DS") : nullptr;
  return ds ? ds->GetUnicodeText() : CPdfiumWideString();
}

void CFormFieldRecord::SetFieldDefaultStyle(const CPdfiumWideString& style) { SetText(field_, "DS", style); }

bool CFormFieldRecord::ResetField() {
  if (!field_) return false;
  // Signatures are handled here and do not reach the platform's reset. The result is true even
  // when V and AP were already absent.
  if (GetFieldType() == static_cast<int>(PdfiumFieldCode::kSignature)) {
    if (CPdfiumDictionary* dict = GetFieldDict()) {
      dict->RemoveFor("V");
      dict->RemoveFor("AP");
    }
    return true;
  }
  return field_->ResetField(false);
}

std::vector<int> CFormFieldRecord::GetSelectedIndices() const {
  return field_ ? field_->GetSelectedIndices() : std::vector<int>();
}

// Makes the selection equal to the given set and touches only options whose state differs. With
// four options, 0 and 2 selected and {2, 3} given, option 0 is cleared, 3 is selected, and 1 and 2
// are left alone. An empty list clears everything, and indices outside the options have no effect.
void CFormFieldRecord::SetSelectedIndices(const std::vector<int>& indices) {
  if (!field_) return;
  const int count = field_->CountOptions();
  for (int i = 0; i < count; ++i) {
    const bool selected = std::find(indices.begin(), indices.end(), i) != indices.end();
    if (field_->IsItemSelected(i) != selected) field_->SetItemSelection(i, selected, false);
  }
}

bool CFormFieldRecord::SetControlChecked(int index, bool checked) {
  if (!field_ || index < 0 || static_cast<size_t>(index) >= controls_.size()) return false;
  const std::shared_ptr<CFormControlRecord>& control = controls_[static_cast<size_t>(index)];
  if (!control || !control->GetWidget()) return false;
  // Unchecking a control that is already off succeeds here, before any on-state is renamed.
  if (!checked && !control->IsControlChecked()) return true;
  PrepareButtonState(control->GetWidget(), 3);
  // The position is looked up again because the two lists can differ: RebuildFieldControls skips
  // controls without a widget. If platform control 0 has none, record 0 stands for platform
  // control 1.
  const int platformIndex = field_->GetControlIndex(control->GetPlatformControl());
  return platformIndex >= 0 && field_->CheckControl(platformIndex, checked, false);
}

bool CFormFieldRecord::SetDefaultCheckedControl(int index) {
  CPdfiumDictionary* dict = GetFieldDict();
  if (!field_ || !dict) return false;
  // Has to come before the range check, which would reject -1 as an invalid index.
  if (index == -1) {
    dict->RemoveFor("DV");
    return true;
  }
  if (index < 0 || static_cast<size_t>(index) >= controls_.size()) return false;
  const std::shared_ptr<CFormControlRecord>& control = controls_[static_cast<size_t>(index)];
  if (!control || !control->GetPlatformControl()) return false;
  PrepareButtonState(control->GetWidget(), 3);
  // The on-state is read only after PrepareButtonState, since that call renames it; a name taken
  // earlier could leave DV pointing at a state that no longer exists.
  dict->SetNewFor<CPdfiumName>("DV", control->GetControlOnStateName());
  return true;
}

int CFormFieldRecord::GetMaxLength() const { return field_ ? field_->GetMaxLen() : 0; }

void CFormFieldRecord::SetMaxLength(int maxLength) {
  CPdfiumDictionary* dict = GetFieldDict();
  // A dictionary can only come from a platform field, so this check also covers the uses of field_
  // below.
  if (!dict) return;
  if (maxLength == 0) {
    dict->RemoveFor("MaxLen");
  } else if (!field_->SetMaxLen(maxLength)) {
    // A length the platform refuses leaves the form unmarked.
    return;
  }
  if (field_->GetForm()) field_->GetForm()->SetModified(true);
}

int CFormFieldRecord::GetTopIndex() const { return field_ ? field_->GetTopVisibleIndex() : 0; }

void CFormFieldRecord::SetTopIndex(int index) {
  if (!field_ || !GetFieldDict()) return;
  field_->SetTopVisibleIndex(index);
  if (field_->GetForm()) field_->GetForm()->SetModified(true);
}

// Appends to the list without clearing it, so a caller that reuses a vector has to empty it first.
void CFormFieldRecord::CollectFieldOptions(std::vector<FieldOption>* out) const {
  if (!field_ || !out) return;
  for (int i = 0; i < field_->CountOptions(); ++i) {
    out->push_back({field_->GetOptionLabel(i), field_->GetOptionValue(i)});
  }
}

void CFormFieldRecord::SetFieldOptions(const std::vector<FieldOption>& options) {
  if (!field_ || !field_->IsChoice()) return;
  field_->ClearOptions(false);
  for (size_t i = 0; i < options.size(); ++i) {
    const int index = field_->InsertOption(options[i].label, static_cast<int>(i), false);
    // The export value goes to the index InsertOption returned; a negative one means there is no
    // option to give it to.
    if (index >= 0) field_->SetOptionValue(index, options[i].value, false);
  }
}

int CFormFieldRecord::GetDefaultSelectedIndex() const { return field_ ? field_->GetDefaultSelectedItem() : -1; }

void CFormFieldRecord::SetDefaultSelectedIndex(int index) {
  CPdfiumDictionary* dict = GetFieldDict();
  if (!dict) return;
  if (index == -1) {
    dict->RemoveFor("DV");
  } else {
    field_->SetDefaultSelectedItem(index);
  }
}

int CFormFieldRecord::GetSelectedIndex() const {
  return field_ && field_->CountSelectedItems() > 0 ? field_->GetSelectedIndex(0) : -1;
}

void CFormFieldRecord::SetSelectedIndex(int index) {
  CPdfiumDictionary* dict = GetFieldDict();
  if (!dict) return;
  if (index == -1) {
    dict->RemoveFor("V");
    dict->RemoveFor("I");
  } else {
    field_->SetItemSelection(index, true, false);
  }
}

// Replaces the records in use with new ones, so a record a caller still holds stays alive but is
// no longer in the list. Detached records are not touched. Without a platform field it returns
// false and leaves the list as it was.
bool CFormFieldRecord::RebuildFieldControls() {
  if (!field_) return false;
  controls_.clear();
  for (size_t i = 0; i < field_->CountControls(); ++i) {
    CPdfiumFormControl* control = field_->GetControl(i);
    if (control && control->GetWidget()) controls_.push_back(std::make_shared<CFormControlRecord>(control));
  }
  return true;
}

// A null or unchanged field is ignored. Otherwise existing records are kept where possible, unlike
// ResetPlatformField, which discards them.
void CFormFieldRecord::RebindFieldRecord(CPdfiumFormField* field) {
  if (!field || field == field_) return;
  field_ = field;
  RefreshFieldControls();
}

void CFormFieldRecord::ResetPlatformField(CPdfiumFormField* field) {
  field_ = field;
  // Needed for a null field: RebuildFieldControls then returns before its own clear, and the old
  // records would keep pointing at platform controls of the former field.
  controls_.clear();
  RebuildFieldControls();
}

// Pairs records and platform controls by position, which relies on an unchanged order. Three
// records and three controls keep their records and only get new pointers; three records and two
// controls lead to a rebuild.
void CFormFieldRecord::RefreshFieldControls() {
  if (!field_) return;
  if (controls_.size() != field_->CountControls()) {
    RebuildFieldControls();
    return;
  }
  for (size_t i = 0; i < controls_.size(); ++i) {
    CPdfiumFormControl* control = field_->GetControl(i);
    if (controls_[i] && control) controls_[i]->SetPlatformControl(control);
  }
}

std::shared_ptr<CFormControlRecord> CFormFieldRecord::FindControlOfWidget(const CPdfiumDictionary* widget) {
  if (!widget) return nullptr;
  // Object numbers identify indirect widgets. Direct ones all have number 0, so for them the
  // dictionary pointer must match as well.
  auto matches = [&](const std::shared_ptr<CFormControlRecord>& control) {
    return control && control->GetControlWidgetObjNum() == widget->GetObjNum() &&
           (widget->GetObjNum() != 0 || control->GetWidget() == widget);
  };
  for (const auto& control : controls_) {
    if (matches(control)) return control;
  }
  // The platform's list may have changed under the records: bring them in
  // line with it when the platform knows the widget.
  CPdfiumInterForm* form = field_ ? field_->GetForm() : nullptr;
  if (!form || !form->GetControlByDict(widget)) return nullptr;
  // Creates new records for the whole field, so records obtained earlier are no longer those in
  // the list. The second search can still miss, because the form may know the widget as part of
  // another field.
  RebuildFieldControls();
  for (const auto& control : controls_) {
    if (matches(control)) return control;
  }
  return nullptr;
}

std::shared_ptr<CFormControlRecord> CFormFieldRecord::FindDetachedControl(const CPdfiumDictionary* widget) const {
  return widget ? FindDetachedControl(widget->GetObjNum()) : nullptr;
}

std::shared_ptr<CFormControlRecord> CFormFieldRecord::FindDetachedControl(uint32_t widgetObjNum) const {
  for (const auto& control : detached_) {
    if (control && control->GetControlWidgetObjNum() == widgetObjNum) return control;
  }
  return nullptr;
}

// Compares record identity, not widgets: a record replaced by a rebuild is not held, even if its
// widget still belongs to the field.
bool CFormFieldRecord::HoldsControl(const CFormControlRecord* control) const {
  auto same = [control](const std::shared_ptr<CFormControlRecord>& entry) { return entry.get() == control; };
  return std::any_of(controls_.begin(), controls_.end(), same) ||
         std::any_of(detached_.begin(), detached_.end(), same);
}

// Removes the entry from the first list that has it, trying the records in use first. The detached
// mark stays as it was.
bool CFormFieldRecord::RemoveControl(const std::shared_ptr<CFormControlRecord>& control) {
  for (ControlList* list : {&controls_, &detached_}) {
    auto at = std::find(list->begin(), list->end(), control);
    if (at != list->end()) {
      list->erase(at);
      return true;
    }
  }
  return false;
}

bool CFormFieldRecord::AttachControl(const std::shared_ptr<CFormControlRecord>& control, CFormModel* model) {
  if (!control) return false;
  auto owner = control->FindFieldRecordOfControl(model);
  CPdfiumFormField* controlField =
      control->GetPlatformControl() ? control->GetPlatformControl()->GetField() : nullptr;
  // A control that no field record of the model holds is accepted only if its platform control
  // already belongs to this field.
  if (!owner && controlField != field_) return false;
  if (control->GetControlFieldType() != GetFieldType()) return false;
  controls_.push_back(control);
  // The detached entry is found by widget number and may be a different record from the one
  // attached, which is why the mark is cleared on both.
  for (auto at = detached_.begin(); at != detached_.end(); ++at) {
    if (*at && (*at)->GetControlWidgetObjNum() == control->GetControlWidgetObjNum()) {
      (*at)->SetDetached(false);
      detached_.erase(at);
      break;
    }
  }
  control->SetDetached(false);
  return true;
}

bool CFormFieldRecord::DetachControl(const std::shared_ptr<CFormControlRecord>& control, CFormModel* model) {
  if (!control) return false;
  auto owner = control->FindFieldRecordOfControl(model);
  // Fields are compared by object number, so a different record over the same field also counts as
  // the owner.
  if (!owner || owner->GetFieldObjNum() != GetFieldObjNum()) return false;
  for (auto at = controls_.begin(); at != controls_.end(); ++at) {
    if (*at && (*at)->GetControlWidgetObjNum() == control->GetControlWidgetObjNum()) {
      // Holds a reference across the erase, which might otherwise destroy the record before it
      // joins the detached list. Ownership of the platform control does not change here;
      // TakePlatformControl handles that.
      std::shared_ptr<CFormControlRecord> entry = *at;
      controls_.erase(at);
      entry->SetDetached(true);
      detached_.push_back(std::move(entry));
      return true;
    }
  }
  return false;
}
