/*
 * Serves one form widget through its control object and keeps that control pointing at the right
 * record. Methods go through Start, which clears the last error, checks for a control and, where
 * asked, swaps in the record the form model has moved the widget to. The work is then left to the
 * control, the model or the widget saver. The entry owns one reference on the control and none on
 * the model, so the model has to outlive it.
 */
#include "hostapi/annot/pdf_widget_entry.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field.h"
#include "hostapi/annot/pdf_field_control.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/widget_transfer.h"
#include "hostapi/base/pdf_buffer.h"
#include "hostapi/base/fail.h"
#include "api/std_wide_string.h"

CPdfWidgetEntry::CPdfWidgetEntry(CPdfFieldControl* control, CFormModel* model) : control_(control), model_(model) {
  if (control_) control_->AddRef();
}

CPdfWidgetEntry::~CPdfWidgetEntry() {
  if (control_) control_->Release();
}

void CPdfWidgetEntry::ReplaceControl(CPdfFieldControl* control) {
  // The new reference is taken before the old one is dropped; otherwise replacing a control by
  // itself could destroy it in between.
  if (control) control->AddRef();
  if (control_) control_->Release();
  control_ = control;
}

bool CPdfWidgetEntry::Start(bool refresh) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!control_) return Fail(PdfErrorCode::kInvalidOperation, false);
  if (refresh && model_ && control_->Record()) {
    // A null answer leaves the present record in place.
    if (std::shared_ptr<CFormControlRecord> moved = model_->FindMovedControl(control_->Record())) {
      control_->SetRecord(std::move(moved));
    }
  }
  return true;
}

uint32_t CPdfWidgetEntry::GetObjectNumber() {
  if (!Start(true)) return 0;
  return control_->GetObjectNumber();
}

int32_t CPdfWidgetEntry::GetFieldType() {
  if (!Start(false)) return 0;
  return control_->GetFieldType();
}

IPdfFieldControl* CPdfWidgetEntry::GetControl() {
  if (!Start(true)) return nullptr;
  // This reference is for the caller to release; the entry keeps its own.
  control_->AddRef();
  return control_;
}

bool CPdfWidgetEntry::MoveToField(IPdfWideString* fullName) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!fullName) return Fail(PdfErrorCode::kInvalidOperation, false);
  if (!Start(true)) return false;
  // The move starts from the record Start has just refreshed. Without a model or a record the name
  // isn't read and the move counts as failed.
  std::shared_ptr<CFormControlRecord> moved =
      model_ && control_->Record() ? model_->MoveWidgetToField(control_->Record(), CPdfiumWideString(ReadWideArgument(fullName)))
                                   : nullptr;
  if (!moved) return Fail(PdfErrorCode::kInvalidOperation, false);
  // Only a successful move gets here, so after a failure the control still has its earlier record.
  control_->SetRecord(std::move(moved));
  return true;
}

IPdfWideString* CPdfWidgetEntry::GetFieldName() {
  if (!Start(true)) return nullptr;
  IPdfField* field = control_->GetField();
  if (!field) return Fail<IPdfWideString*>(PdfErrorCode::kLoadFailed, nullptr);
  IPdfWideString* name = field->GetFullName();
  // The field object is needed only to ask for the name, and its reference is given back even when
  // the name is null.
  field->Release();
  return name;
}

IPdfWidgetEntry* CPdfWidgetEntry::Duplicate() {
  if (!Start(true)) return nullptr;
  IPdfFieldControl* copy = control_->Duplicate();
  CPdfFieldControl* own = GetFieldControlImpl(copy);
  if (!own) {
    if (copy) copy->Release();
    return nullptr;
  }
  IPdfWidgetEntry* entry = NewWidgetEntry(own, model_);
  // The new entry has taken its own reference on the control. Dropping this one leaves the entry
  // as holder, or frees the copy if no entry could be made.
  copy->Release();
  return entry;
}

IPdfBuffer* CPdfWidgetEntry::SaveToBuffer() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!control_) return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidArgument, nullptr);
  // The result can be ignored: Start fails only without a control, which was ruled out above with
  // a different error code. The call is made to refresh the record before saving.
  Start(true);
  auto* bytes = new (std::nothrow) std::vector<uint8_t>();
  if (!bytes) return Fail<IPdfBuffer*>(PdfErrorCode::kOutOfMemory, nullptr);
  if (!SaveWidgetToBuffer(control_->Record().get(), bytes)) {
    // The vector hasn't been handed to a buffer yet, so it is deleted here.
    delete bytes;
    return Fail<IPdfBuffer*>(PdfErrorCode::kInvalidOperation, nullptr);
  }
  return NewBuffer(bytes, true);
}

IPdfWidgetEntry* NewWidgetEntry(CPdfFieldControl* control, CFormModel* model) {
  auto* made = new (std::nothrow) CPdfWidgetEntry(control, model);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfWidgetEntry* GetWidgetEntryImpl(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kPdfWidgetEntryId, nullptr)) return nullptr;
  return static_cast<CPdfWidgetEntry*>(static_cast<IPdfWidgetEntry*>(object));
}
