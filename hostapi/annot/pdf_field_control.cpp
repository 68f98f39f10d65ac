/*
 * Answers the public calls on one field control by forwarding them to its engine control record.
 * Nearly every method begins with Start, which clears the last error and makes sure there is a
 * record, and then tests for the platform control and often the widget before it uses them.
 * GetField, GetAnnotation and Duplicate also go through the form model to reach other objects. The
 * functions at the end create controls and recognise them behind an unknown interface pointer.
 */
#include "hostapi/annot/pdf_field_control.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field.h"
#include "hostapi/annot/pdf_field.h"
#include "hostapi/annot/wrap_annotation.h"
#include "hostapi/base/fail.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

namespace {

// Only check boxes and radio buttons have an export value and a checked state here; the four
// methods about these ask this first. The platform control must be tested before the call.
bool IsButton(const CFormControlRecord& control) {
  const int type = control.GetControlFieldType();
  return type == kPdfFieldCheckBox || type == kPdfFieldRadioButton;
}

}  // namespace

// Serves as a type test only: `out` is ignored and no reference is added, which is why the helpers
// below may pass null for it.
bool CPdfFieldControl::QueryInterface(const PdfInterfaceId& id, void**) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return id == kPdfFieldControlId;
}

// Must come before any use of control_. It proves only that the record exists; the record may
// still lack a platform control or a widget, so the methods test for those themselves.
bool CPdfFieldControl::Start() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (control_) return true;
  SetPdfLastError(PdfErrorCode::kNullOutPointer);
  return false;
}

// A record without platform control or widget gives 0 with the last error still at success; only a
// missing record is reported as an error.
uint32_t CPdfFieldControl::GetObjectNumber() {
  if (!Start()) return 0;
  return control_->GetPlatformControl() && control_->GetWidget() ? control_->GetControlWidgetObjNum() : 0;
}

// Looks the field up through the model on each call and wraps it in a new object. No model, no
// field and a type outside the known range all become type 0 or an out-of-range type, and fail
// alike with kLoadFailed.
IPdfField* CPdfFieldControl::GetField() {
  if (!Start()) return nullptr;
  std::shared_ptr<CFormFieldRecord> field = model_ ? control_->FindFieldRecordOfControl(model_) : nullptr;
  const int type = field ? field->GetFieldType() : 0;
  if (type < kPdfFieldPushButton || type > kPdfFieldSignature) return Fail<IPdfField*>(PdfErrorCode::kLoadFailed, nullptr);
  return WrapField(model_, field);
}

// Finds the widget's handle in the annotation list of its page and wraps it. A missing document,
// platform control, widget or handle gives kInvalidOperation; a failed wrap gives kOutOfMemory.
IPdfWidgetAnnotation* CPdfFieldControl::GetAnnotation() {
  if (!Start()) return nullptr;
  CEngineDocument* document = model_ ? model_->GetDocument() : nullptr;
  if (!document || !control_->GetPlatformControl() || !control_->GetWidget())
    return Fail<IPdfWidgetAnnotation*>(PdfErrorCode::kInvalidOperation, nullptr);
  CPageAnnotList* list = nullptr;
  // A negative index means no page was found. The lookup then still goes on with a null list, and
  // the record decides whether it can give a handle.
  const int index = control_->GetControlPageIndex(document->GetPdfDocument());
  // The local shared pointer holds the page, and with it the list taken from it, until the
  // annotation is wrapped.
  std::shared_ptr<CEnginePage> page = index >= 0 ? document->GetPage(index) : nullptr;
  if (page) list = page->GetAnnotList();
  CAnnotHandle* handle = control_->GetControlAnnotHandle(list);
  if (!handle) return Fail<IPdfWidgetAnnotation*>(PdfErrorCode::kInvalidOperation, nullptr);
  IPdfAnnotation* annotation = WrapAnnotation(document, handle, false);
  if (!annotation) return Fail<IPdfWidgetAnnotation*>(PdfErrorCode::kOutOfMemory, nullptr);
  // The cast is unchecked and relies on WrapAnnotation making a widget annotation for a handle
  // that came from a control.
  return static_cast<IPdfWidgetAnnotation*>(annotation);
}

// A missing platform control or a type outside the public range is reported as 0, without an
// error.
int32_t CPdfFieldControl::GetFieldType() {
  if (!Start()) return 0;
  const int type = control_->GetPlatformControl() ? control_->GetControlFieldType() : 0;
  return type >= kPdfFieldPushButton && type <= kPdfFieldSignature ? type : 0;
}

// A button whose export value is empty answers "Yes". Other kinds get a string object too, so null
// means a failure and not a wrong kind.
IPdfWideString* CPdfFieldControl::GetExportValue() {
  if (!Start()) return nullptr;
  if (!control_->GetPlatformControl() || !IsButton(*control_)) return NewWideStringFromCString(L"");
  CPdfiumWideString value = control_->GetControlExportValue();
  return NewWideStringFromCString(value.IsEmpty() ? std::wstring(L"Yes") : value.ToStdWString());
}

IPdfByteString* CPdfFieldControl::GetCheckedStateName() {
  if (!Start()) return nullptr;
  if (!control_->GetPlatformControl() || !IsButton(*control_)) return NewByteStringFromCString("");
  // Must stay a named local: the view passed on in the next line points into it.
  const CPdfiumByteString name = control_->GetControlCheckedState();
  return NewByteStringFromCString(name.IsEmpty() ? std::string_view("Yes") : name.AsView());
}

// False has several meanings: unchecked, not a button, or no platform control. Only a missing
// record also sets the last error.
bool CPdfFieldControl::IsChecked() {
  if (!Start()) return false;
  return control_->GetPlatformControl() && IsButton(*control_) && control_->IsControlChecked();
}

bool CPdfFieldControl::IsDefaultChecked() {
  if (!Start()) return false;
  return control_->GetPlatformControl() && IsButton(*control_) && control_->IsControlDefaultChecked();
}

// Copies the control through its record and returns a new object for the copy. Before that it
// brings this object's own record up to date, and that change remains even if the copying then
// fails.
IPdfFieldControl* CPdfFieldControl::Duplicate() {
  if (!Start()) return nullptr;
  if (!control_->GetPlatformControl() || !control_->GetWidget())
    return Fail<IPdfFieldControl*>(PdfErrorCode::kInvalidOperation, nullptr);
  if (!model_) return Fail<IPdfFieldControl*>(PdfErrorCode::kOutOfMemory, nullptr);
  // The form model may have rebuilt its records since this object was made.
  const CPdfiumDictionary* widget = control_->GetWidget();
  // The widget dictionary serves as the identity that outlasts a rebuild. The search goes first
  // through the field that owns the widget, then through the whole model; if neither finds a
  // record, the present one is kept.
  std::shared_ptr<CFormFieldRecord> field = model_->FindFieldByWidget(widget);
  std::shared_ptr<CFormControlRecord> current = field ? field->FindControlOfWidget(widget) : nullptr;
  if (!current) current = model_->FindFieldOfWidgetAnywhere(widget);
  if (current) control_ = current;
  std::shared_ptr<CFormControlRecord> copy = control_->DuplicateControl(model_);
  if (!copy) return Fail<IPdfFieldControl*>(PdfErrorCode::kOutOfMemory, nullptr);
  return NewFieldControl(std::move(copy), model_);
}

bool CPdfFieldControl::IsVisible() {
  if (!Start() || !control_->GetPlatformControl()) return false;
  return control_->IsControlVisible();
}

// True means that there is a record, not that something was written: without a platform control
// the call does nothing and still succeeds. SetLocked and SetPrintable behave the same way.
bool CPdfFieldControl::SetVisible(bool visible) {
  if (!Start()) return false;
  if (control_->GetPlatformControl()) control_->SetControlVisible(visible);
  return true;
}

// Needs the widget as well, which IsVisible and IsPrintable do not ask for; without it the control
// counts as unlocked.
bool CPdfFieldControl::IsLocked() {
  if (!Start() || !control_->GetPlatformControl() || !control_->GetWidget()) return false;
  return control_->IsControlLocked();
}

bool CPdfFieldControl::SetLocked(bool locked) {
  if (!Start()) return false;
  if (control_->GetPlatformControl()) control_->SetControlLocked(locked);
  return true;
}

bool CPdfFieldControl::IsPrintable() {
  if (!Start() || !control_->GetPlatformControl()) return false;
  return control_->IsControlPrintable();
}

bool CPdfFieldControl::SetPrintable(bool printable) {
  if (!Start()) return false;
  if (control_->GetPlatformControl()) control_->SetControlPrintable(printable);
  return true;
}

// Nothing to draw for, meaning no platform control or widget, gives kInvalidOperation; a failed
// update gives kLoadFailed.
bool CPdfFieldControl::UpdateAppearance() {
  if (!Start()) return false;
  if (!control_->GetPlatformControl() || !control_->GetWidget())
    return Fail(PdfErrorCode::kInvalidOperation, false);
  if (!control_->UpdateControlAppearance(model_)) return Fail(PdfErrorCode::kLoadFailed, false);
  return true;
}

// Accepts a null record: the object is still made, and its methods then fail in Start.
IPdfFieldControl* NewFieldControl(std::shared_ptr<CFormControlRecord> control, CFormModel* model) {
  auto* made = new (std::nothrow) CPdfFieldControl(std::move(control), model);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

// The cast rests on the id test, so no other class may answer kPdfFieldControlId. The caller owns
// the added reference and must release it.
IPdfFieldControl* AsFieldControl(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kPdfFieldControlId, nullptr)) return nullptr;
  auto* control = static_cast<IPdfFieldControl*>(object);
  control->AddRef();
  return control;
}

// Gives a borrowed pointer, valid only while the caller keeps its own reference on `object`.
CPdfFieldControl* GetFieldControlImpl(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kPdfFieldControlId, nullptr)) return nullptr;
  return static_cast<CPdfFieldControl*>(static_cast<IPdfFieldControl*>(object));
}
