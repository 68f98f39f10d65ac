/*
 * Walks a page's annotations in both directions, stopping only at widgets that the form model ties
 * to a field, and builds a widget entry for the current one on request. The place is a plain index
 * into the live list, so the count is read again on each step and the index may have fallen behind
 * changes to the list. Neither list nor model is owned; both have to outlive the enumerator and
 * its clones.
 */
#include "hostapi/annot/pdf_widget_enumerator.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_field_control.h"
#include "hostapi/annot/pdf_widget_entry.h"
#include "hostapi/base/fail.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"

bool CPdfWidgetEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfWidgetEnumeratorId)) return false;
  if (out) *out = list_;
  return true;
}

bool CPdfWidgetEnumerator::IsFieldWidgetAt(int32_t index) const {
  CAnnotHandle* handle = list_ ? list_->GetAnnotAt(index) : nullptr;
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  // The dictionary's own marks are tested first; the model is searched only for annotations that
  // pass.
  if (!dict || !model_ || GetAnnotSubtypeCode(dict) != kAnnotWidget || !CFormModel::IsFieldWidget(dict)) return false;
  return model_->FindFieldByWidget(dict) != nullptr;
}

bool CPdfWidgetEnumerator::MoveNext() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int32_t count = list_ ? list_->GetAnnotCount() : 0;
  // Standing on the last annotation, or beyond it, is an error: with 5 annotations index 4 fails,
  // and with none index -1 does too.
  if (!list_ || index_ >= count - 1) return Fail(PdfErrorCode::kInvalidOperation, false);
  for (int32_t i = index_ + 1; i < count; ++i) {
    if (IsFieldWidgetAt(i)) {
      index_ = i;
      return true;
    }
  }
  // Annotations followed, but no field widget among them: false with the last error still at
  // success and the index unchanged.
  return false;
}

bool CPdfWidgetEnumerator::MovePrevious() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!list_ || index_ <= 0) return Fail(PdfErrorCode::kInvalidOperation, false);
  const int32_t count = list_->GetAnnotCount();
  // If the list has shrunk, the search starts at its present end. Index 9 with 5 annotations
  // begins at 4; index 3 begins at 2.
  for (int32_t i = (index_ > count ? count : index_) - 1; i >= 0; --i) {
    if (IsFieldWidgetAt(i)) {
      index_ = i;
      return true;
    }
  }
  return false;
}

IPdfWidgetEntry* CPdfWidgetEnumerator::GetCurrent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int32_t count = list_ ? list_->GetAnnotCount() : 0;
  // Index -1, before the first step, and an index the list no longer reaches both fail here.
  if (index_ < 0 || index_ >= count) return Fail<IPdfWidgetEntry*>(PdfErrorCode::kLoadFailed, nullptr);
  CAnnotHandle* handle = list_->GetAnnotAt(index_);
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  // The annotation is tested again, because the list may have changed since the last step and the
  // starting index comes unchecked from the constructor.
  if (!dict || GetAnnotSubtypeCode(dict) != kAnnotWidget) return Fail<IPdfWidgetEntry*>(PdfErrorCode::kLoadFailed, nullptr);
  std::shared_ptr<CFormFieldRecord> field = model_ ? model_->FindFieldByWidget(dict) : nullptr;
  if (!field) return Fail<IPdfWidgetEntry*>(PdfErrorCode::kLoadFailed, nullptr);
  std::shared_ptr<CFormControlRecord> control = field->FindControlOfWidget(dict);
  if (!control) return Fail<IPdfWidgetEntry*>(PdfErrorCode::kOutOfMemory, nullptr);
  IPdfFieldControl* object = NewFieldControl(std::move(control), model_);
  if (!object) return nullptr;
  IPdfWidgetEntry* entry = NewWidgetEntry(GetFieldControlImpl(object), model_);
  // The entry holds its own reference on the control, so the one from NewFieldControl is dropped
  // whether or not an entry was made.
  object->Release();
  return entry;
}

bool CPdfWidgetEnumerator::IsSamePosition(IPdfWidgetEnumerator* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfWidgetEnumerator* peer = GetWidgetEnumeratorImpl(other);
  if (peer && peer->list_ == list_ && peer->index_ == index_) return true;
  // A different place and an object of another kind give the same answer, false with kLoadFailed.
  return Fail(PdfErrorCode::kLoadFailed, false);
}

bool CPdfWidgetEnumerator::SetPosition(IPdfWidgetEnumerator* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfWidgetEnumerator* peer = GetWidgetEnumeratorImpl(other);
  if (!peer) return Fail(PdfErrorCode::kLoadFailed, false);
  // List and model are taken over together with the index, so this also works between enumerators
  // of different pages; an index alone would mean nothing in another list.
  list_ = peer->list_;
  index_ = peer->index_;
  model_ = peer->model_;
  return true;
}

IPdfWidgetEnumerator* CPdfWidgetEnumerator::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int32_t count = list_ ? list_->GetAnnotCount() : 0;
  // A clone needs a place on an existing annotation, so an enumerator at -1, not yet moved, can't
  // be cloned.
  if (!model_ || index_ < 0 || index_ >= count) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kLoadFailed, nullptr);
  return NewWidgetEnumerator(list_, index_, model_);
}

IPdfWidgetEnumerator* NewWidgetEnumerator(CPageAnnotList* list, int32_t index, CFormModel* model) {
  auto* made = new (std::nothrow) CPdfWidgetEnumerator(list, index, model);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfWidgetEnumerator* GetWidgetEnumeratorImpl(IPdfUnknown* object) {
  if (!object || !object->QueryInterface(kPdfWidgetEnumeratorId, nullptr)) return nullptr;
  return static_cast<CPdfWidgetEnumerator*>(static_cast<IPdfWidgetEnumerator*>(object));
}
