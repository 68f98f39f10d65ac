/*
 * Carries out the operations the seven field kinds have in common and creates the public object
 * that fits a field record. A call on a field object goes from the CPdfField template to its
 * CPdfFieldCore, which clears the last error, checks what it needs and then works on the shared
 * engine record. Objects made for one record share it, so a change made through one shows through
 * the others. WrapField leads from record to object, and EngineFieldOf leads back through a
 * private id that yields the core.
 */
#include "hostapi/annot/pdf_field.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_check_box_field.h"
#include "hostapi/annot/pdf_choice_field.h"
#include "hostapi/annot/pdf_field_control.h"
#include "hostapi/annot/pdf_field_option.h"
#include "hostapi/annot/pdf_push_button_field.h"
#include "hostapi/annot/pdf_radio_button_field.h"
#include "hostapi/annot/pdf_signature_field.h"
#include "hostapi/annot/pdf_text_field.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "hostapi/base/pdf_action.h"
#include "hostapi/base/fail.h"
#include "api/std_wide_string.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// The private id a field object answers with its CPdfFieldCore.
constexpr PdfInterfaceId kPdfFieldCoreId = {
    0x3C41D7A2, 0x90E1, 0x4B6A, {0x8F, 0x52, 0x1D, 0xA4, 0x67, 0xC0, 0x2B, 0x19}};

IPdfWideString* Text(const CPdfiumWideString& text) { return NewWideStringFromCString(text.AsView()); }

}  // namespace

// Sets the last error itself on both outcomes, so ReadKindFlag and WriteKindFlag can return
// straight after a false result and leave kNullOutPointer for the caller to find.
bool CPdfFieldCore::HasFormAndField() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (model_ && field_) return true;
  SetPdfLastError(PdfErrorCode::kNullOutPointer);
  return false;
}

uint32_t CPdfFieldCore::GetObjectNumber() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail(PdfErrorCode::kInvalidOperation, 0u);
  return field_->GetFieldObjNum();
}

IPdfWideString* CPdfFieldCore::GetFullName() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail<IPdfWideString*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Text(field_->GetFieldFullName());
}

IPdfWideString* CPdfFieldCore::GetAlternateName() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail<IPdfWideString*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Text(field_->GetFieldAlternateName());
}

// A missing record and a null text are both reported as kNullOutPointer, whereas the getter
// reports a missing record as kInvalidOperation. True means that both were present and the text
// was handed to the record.
bool CPdfFieldCore::SetAlternateName(IPdfWideString* text) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_ || !text) return Fail(PdfErrorCode::kNullOutPointer, false);
  field_->SetFieldAlternateName(CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

IPdfWideString* CPdfFieldCore::GetMappingName() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail<IPdfWideString*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Text(field_->GetFieldMappingName());
}

bool CPdfFieldCore::SetMappingName(IPdfWideString* text) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_ || !text) return Fail(PdfErrorCode::kNullOutPointer, false);
  field_->SetFieldMappingName(CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

// Comparing with `inverted` turns the stored bit into the public meaning. IsExportable passes mask
// 0x4 with inverted true: a clear bit gives false != true, so the field is exportable; a set bit
// gives true != true, so it is not.
bool CPdfFieldCore::ReadFlag(uint32_t mask, bool inverted) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail(PdfErrorCode::kInvalidOperation, false);
  return field_->HasFieldFlag(mask) != inverted;
}

// Mirrors ReadFlag, so a value written with the same mask and `inverted` reads back unchanged.
// SetExportable(true) computes true != true and clears bit 0x4; SetReadOnly(true) computes true !=
// false and sets bit 0x1.
bool CPdfFieldCore::WriteFlag(uint32_t mask, bool inverted, bool value) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail(PdfErrorCode::kInvalidOperation, false);
  field_->SetFieldFlag(mask, value != inverted);
  return true;
}

// Demands the form model as well as the record, although only the record is read; a field without
// a model therefore fails here while ReadFlag still answers.
bool CPdfFieldCore::ReadKindFlag(uint32_t mask, bool inverted) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!HasFormAndField()) return false;
  return field_->HasFieldFlag(mask) != inverted;
}

bool CPdfFieldCore::WriteKindFlag(uint32_t mask, bool inverted, bool value) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!HasFormAndField()) return false;
  field_->SetFieldFlag(mask, value != inverted);
  return true;
}

// Not a pure read: a field without an AA dictionary gets a new empty one, so asking for the
// actions can change the field's dictionary.
IPdfAction* CPdfFieldCore::GetAdditionalActions() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!model_ || !model_->GetDocument() || !field_) return Fail<IPdfAction*>(PdfErrorCode::kLoadFailed, nullptr);
  CPdfiumDictionary* dict = field_->GetFieldDict();
  if (!dict) return Fail<IPdfAction*>(PdfErrorCode::kOutOfMemory, nullptr);
  // The entry has to exist before the wrapper is made, because the wrapper receives the field's
  // dictionary and not the AA dictionary itself.
  if (!dict->GetDictFor("AA")) dict->SetNewFor<CPdfiumDictionary>("AA");
  return NewAdditionalActions(dict, model_->GetDocument());
}

// Builds a new list with a new control object for each record, in the record's order. It is all or
// nothing: one control that cannot be made releases those already made and fails the call. A field
// without controls gives an empty list, not null.
IPdfFieldControlList* CPdfFieldCore::GetControls() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail<IPdfFieldControlList*>(PdfErrorCode::kInvalidOperation, nullptr);
  std::vector<IPdfFieldControl*> controls;
  const auto releaseAll = [&controls] {
    for (IPdfFieldControl* made : controls) made->Release();
  };
  for (const std::shared_ptr<CFormControlRecord>& record : field_->GetFieldControls()) {
    // A null record and a missing model both end as a null control, and so take the same
    // kOutOfMemory path as a failed allocation.
    IPdfFieldControl* control = record && model_ ? NewFieldControl(record, model_) : nullptr;
    if (!control) {
      releaseAll();
      return Fail<IPdfFieldControlList*>(PdfErrorCode::kOutOfMemory, nullptr);
    }
    controls.push_back(control);
  }
  // The list maker takes over the references, and releases them itself when it fails. Calling
  // releaseAll after this line would release the controls a second time.
  IPdfFieldControlList* list = NewFieldControlList(std::move(controls));
  if (!list) return Fail<IPdfFieldControlList*>(PdfErrorCode::kInvalidOperation, nullptr);
  return list;
}

// The error code tells the two failures apart: kInvalidOperation for no record, kLoadFailed when
// the record refuses the reset.
bool CPdfFieldCore::Reset() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail(PdfErrorCode::kInvalidOperation, false);
  if (!field_->ResetField()) return Fail(PdfErrorCode::kLoadFailed, false);
  return true;
}

IPdfWideString* CPdfFieldCore::GetValue(bool isDefault) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_) return Fail<IPdfWideString*>(PdfErrorCode::kInvalidOperation, nullptr);
  return Text(isDefault ? field_->GetFieldDefaultValue() : field_->GetFieldValue());
}

// Goes to the platform field directly, unlike GetValue, which reads through the record.
// `isDefault` selects the default value instead of the current one.
bool CPdfFieldCore::SetValue(IPdfWideString* text, bool isDefault) const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_ || !text) return Fail(PdfErrorCode::kNullOutPointer, false);
  CPdfiumFormField* platform = field_->GetPlatformField();
  // The platform's writer says whether it took the value: a check box
  // without a control of that export value, a list box without that
  // option, a push button or a signature field refuse it.
  if (!platform || !platform->SetValue(CPdfiumWideString(ReadWideArgument(text)), isDefault, false))
    return Fail(PdfErrorCode::kLoadFailed, false);
  return true;
}

// The field interface id is answered with a bare yes and `out` stays untouched. The core id hands
// out the address of a member: no reference is added, so the pointer is good only while this field
// object lives.
template <class Interface, int32_t Code>
bool CPdfField<Interface, Code>::QueryInterface(const PdfInterfaceId& id, void** out) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (id == kPdfFieldInterfaceId) return true;
  if (id == kPdfFieldCoreId && out) {
    *out = &core_;
    return true;
  }
  return false;
}

// Makes a second public object over the same engine record; the field itself is not copied. When
// the model or the record is missing, the error code depends on the kind: kLoadFailed for a
// signature field, kNullOutPointer for the other six.
template <class Interface, int32_t Code>
IPdfField* CPdfField<Interface, Code>::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!core_.Model() || !core_.Field())
    return Fail<IPdfField*>(Code == kPdfFieldSignature ? PdfErrorCode::kLoadFailed : PdfErrorCode::kNullOutPointer,
                            nullptr);
  return WrapField(core_.Model(), core_.SharedField());
}

// QueryInterface and Clone are defined in this source file and not in the header, so each
// interface and code pair must be instantiated here for the classes derived from it to link. A new
// kind needs its own line.
template class CPdfField<IPdfPushButtonField, kPdfFieldPushButton>;
template class CPdfField<IPdfCheckBoxField, kPdfFieldCheckBox>;
template class CPdfField<IPdfRadioButtonField, kPdfFieldRadioButton>;
template class CPdfField<IPdfComboBoxField, kPdfFieldComboBox>;
template class CPdfField<IPdfListBoxField, kPdfFieldListBox>;
template class CPdfField<IPdfTextField, kPdfFieldText>;
template class CPdfField<IPdfSignatureField, kPdfFieldSignature>;

// Does not clear the last error on success, so a caller that wants a clean state sets kSuccess
// first, as Clone does. The checks run in a fixed order: with both record and model missing, the
// result is kLoadFailed and not kOutOfMemory.
IPdfField* WrapField(CFormModel* model, const std::shared_ptr<CFormFieldRecord>& field) {
  if (!field) return Fail<IPdfField*>(PdfErrorCode::kLoadFailed, nullptr);
  const int code = field->GetFieldType();
  // This range check is what lets the switch treat its default branch as the signature kind: six
  // codes have a case, and only one of 1 to 7 is left over.
  if (code < 1 || code > 7) return Fail<IPdfField*>(PdfErrorCode::kLoadFailed, nullptr);
  if (!model) return Fail<IPdfField*>(PdfErrorCode::kOutOfMemory, nullptr);
  IPdfField* made = nullptr;
  switch (code) {
    case kPdfFieldPushButton: made = new (std::nothrow) CPdfPushButtonField(model, field); break;
    case kPdfFieldCheckBox: made = new (std::nothrow) CPdfCheckBoxField(model, field); break;
    case kPdfFieldRadioButton: made = new (std::nothrow) CPdfRadioButtonField(model, field); break;
    case kPdfFieldComboBox: made = new (std::nothrow) CPdfComboBoxField(model, field); break;
    case kPdfFieldListBox: made = new (std::nothrow) CPdfListBoxField(model, field); break;
    case kPdfFieldText: made = new (std::nothrow) CPdfTextField(model, field); break;
    default: made = new (std::nothrow) CPdfSignatureField(model, field); break;
  }
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

// Asking for the private id, and not casting `field`, is what makes foreign implementations of
// IPdfField acceptable: they do not answer it and give null. The returned shared pointer keeps the
// record alive even after the field object is released.
std::shared_ptr<CFormFieldRecord> EngineFieldOf(IPdfField* field) {
  void* out = nullptr;
  if (!field || !field->QueryInterface(kPdfFieldCoreId, &out) || !out) return nullptr;
  return static_cast<CPdfFieldCore*>(out)->SharedField();
}
