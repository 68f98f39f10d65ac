/*
 * Lets a host walk, create, insert, paste and remove the form widgets of one page. Work passes
 * through two shared engine objects: the form model, which makes and places fields, and the page's
 * annotation list, which gives the order. Indices count all annotations, not only widgets, and the
 * adding calls answer with an enumerator at the new widget's place. Start is the common entry that
 * clears the last error and fetches the list; InsertWidgetAt and AddWidgetOfEntry check their
 * enumerator argument first.
 */
#include "hostapi/annot/pdf_page_widgets.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/pdf_field_control.h"
#include "hostapi/annot/pdf_widget_entry.h"
#include "hostapi/annot/pdf_widget_enumerator.h"
#include "hostapi/base/fail.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/engine/widget_transfer.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

namespace {

// An empty slot counts as no widget; the handle is tested before its dictionary is read.
bool IsWidgetAt(CPageAnnotList* list, int32_t index) {
  CAnnotHandle* handle = list->GetAnnotAt(index);
  return handle && GetAnnotSubtypeCode(handle->GetDict()) == kAnnotWidget;
}

}  // namespace

// The list is asked of the page on each call and not stored, so a caller must use the result
// within its own call.
CPageAnnotList* CPdfPageWidgets::Start() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPageAnnotList* list = page_ && model_ ? page_->GetAnnotList() : nullptr;
  if (!list) SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return list;
}

// Answers false when there is no list, so false alone does not prove that a widget exists; the
// last error tells the two cases apart.
bool CPdfPageWidgets::IsEmpty() {
  CPageAnnotList* list = Start();
  if (!list) return false;
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    if (IsWidgetAt(list, i)) return false;
  }
  return true;
}

// Stands at -1, before the first annotation. CreateEnumeratorAtEnd starts at the count instead,
// one past the last.
IPdfWidgetEnumerator* CPdfPageWidgets::CreateEnumerator() {
  CPageAnnotList* list = Start();
  return list ? NewWidgetEnumerator(list, -1, model_) : nullptr;
}

IPdfWidgetEnumerator* CPdfPageWidgets::CreateEnumeratorAtEnd() {
  CPageAnnotList* list = Start();
  return list ? NewWidgetEnumerator(list, list->GetAnnotCount(), model_) : nullptr;
}

IPdfWidgetEnumerator* CPdfPageWidgets::Create(uint32_t fieldType, IPdfWideString* fullName, bool makeUnique) {
  CPageAnnotList* list = Start();
  if (!list || !fullName) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidOperation, nullptr);
  // The range is checked here because the value is cast to int and handed to the model as the
  // field type.
  if (fieldType < 1 || fieldType > 7) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kLoadFailed, nullptr);
  int32_t index = -2;
  std::shared_ptr<CFormControlRecord> control =
      model_->CreateFieldOnPage(page_, &index, CPdfiumWideString(ReadWideArgument(fullName)),
                                static_cast<int>(fieldType), makeUnique, makeUnique ? 0 : 1);
  if (!control) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kLoadFailed, nullptr);
  // The enumerator is set on the last annotation of the list, counted after the creation: with 4
  // annotations before and one added, that is index 4.
  return NewWidgetEnumerator(list, list->GetAnnotCount() - 1, model_);
}

IPdfWidgetEnumerator* CPdfPageWidgets::CreateWidget(uint32_t fieldType, IPdfWideString* fullName) {
  return Create(fieldType, fullName, false);
}

IPdfWidgetEnumerator* CPdfPageWidgets::CreateWidgetUniqueName(uint32_t fieldType, IPdfWideString* fullName) {
  return Create(fieldType, fullName, true);
}

// Places the widget behind `entry`, or behind a duplicate of it, and then points that entry at the
// placed control. `position` may run from -2 to the annotation count; the model receives its
// address and can replace it with the real index.
IPdfWidgetEnumerator* CPdfPageWidgets::Insert(int32_t position, IPdfWidgetEntry* entry, bool duplicate) {
  CPageAnnotList* list = Start();
  CPdfWidgetEntry* given = GetWidgetEntryImpl(entry);
  if (!list || !entry) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidOperation, nullptr);
  if (!given) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidArgument, nullptr);
  // Holds the duplicate for the rest of the call and releases it on every return path.
  PdfRef<IPdfWidgetEntry> copy;
  CPdfWidgetEntry* source = given;
  if (duplicate) {
    copy = PdfRef<IPdfWidgetEntry>(given->Duplicate());
    source = GetWidgetEntryImpl(copy.Get());
    if (!source) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kNullOutPointer, nullptr);
  }
  if (position < -2 || position > list->GetAnnotCount())
    return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidArgument, nullptr);
  CPdfFieldControl* control = source->Control();
  std::shared_ptr<CFormControlRecord> record = control ? control->Record() : nullptr;
  // A record without a platform control is treated as having no widget, and the call ends before
  // the page is touched.
  CPdfiumDictionary* widget = record && record->GetPlatformControl() ? record->GetWidget() : nullptr;
  if (!widget) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidArgument, nullptr);
  // The asked value is kept because the model may overwrite `position`, and the return line still
  // needs to know whether it was -1.
  const int32_t asked = position;
  std::shared_ptr<CFormControlRecord> placed;
  // A widget that already belongs to a field of this model is placed itself. One the model does
  // not know is copied in, and `placed` is then a different record from `record`.
  if (model_->FindFieldByWidget(widget)) {
    if (model_->PlaceWidgetOnPage(page_, &position, record, true)) placed = record;
  } else {
    placed = model_->CopyControlToPage(page_, &position, record);
  }
  if (!placed || !placed->GetWidget()) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kNullOutPointer, nullptr);
  PrepareButtonState(placed->GetWidget(), 3);
  IPdfFieldControl* now = NewFieldControl(placed, model_);
  if (!now) return nullptr;
  // Without this the entry would go on naming the control it had before, which after a copy is not
  // the one on this page.
  source->ReplaceControl(GetFieldControlImpl(now));
  // Drops only the reference made here; the entry has been given the control just above.
  now->Release();
  // For -1 the result is the last annotation; otherwise it is the index left in `position`.
  return NewWidgetEnumerator(list, asked == -1 ? list->GetAnnotCount() - 1 : position, model_);
}

IPdfWidgetEnumerator* CPdfPageWidgets::InsertWidget(IPdfWidgetEntry* entry, bool duplicate) {
  return Insert(-2, entry, duplicate);
}

IPdfWidgetEnumerator* CPdfPageWidgets::InsertWidgetAt(IPdfWidgetEnumerator* at, IPdfWidgetEntry* entry,
                                                      bool duplicate) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfWidgetEnumerator* place = GetWidgetEnumeratorImpl(at);
  if (!place || !place->List()) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidArgument, nullptr);
  return Insert(place->Index(), entry, duplicate);
}

// Hands the current widget of `at` to the model for this page. It needs no annotation list and so
// does not use Start.
bool CPdfPageWidgets::AddWidgetOfEntry(IPdfWidgetEnumerator* at) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!at || !page_) return Fail(PdfErrorCode::kNullOutPointer, false);
  IPdfWidgetEntry* entry = at->GetCurrent();
  CPdfWidgetEntry* own = GetWidgetEntryImpl(entry);
  // GetCurrent may return an object of another implementation. It still carries a reference, which
  // must be released before failing.
  if (!own) {
    if (entry) entry->Release();
    return Fail(PdfErrorCode::kInvalidArgument, false);
  }
  CPdfFieldControl* control = own->Control();
  std::shared_ptr<CFormControlRecord> record = control ? control->Record() : nullptr;
  const bool added = record && record->GetWidget() && model_ && model_->AddFieldWidget(page_, record);
  entry->Release();
  // Success is stored again, since the steps above may have left an error on the way.
  return added ? (SetPdfLastError(PdfErrorCode::kSuccess), true) : Fail(PdfErrorCode::kInvalidOperation, false);
}

// Walks backwards so that a removal leaves the lower indices in place. The first failure stops the
// loop, and widgets already removed at higher indices stay removed.
bool CPdfPageWidgets::RemoveAllWidgets() {
  CPageAnnotList* list = Start();
  if (!list) return false;
  for (int32_t i = list->GetAnnotCount() - 1; i >= 0; --i) {
    if (IsWidgetAt(list, i) && !list->RemoveAnnot(i)) return Fail(PdfErrorCode::kLoadFailed, false);
  }
  return true;
}

IPdfWidgetEnumerator* CPdfPageWidgets::PasteWidget(IPdfWidgetEnumerator* at, IPdfBuffer* buffer) {
  CPageAnnotList* list = Start();
  if (!list || !buffer || !at) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidOperation, nullptr);
  const CPdfWidgetEnumerator* place = GetWidgetEnumeratorImpl(at);
  if (!place || !place->List()) return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidArgument, nullptr);
  // The host's buffer: its size is checked before anything is copied.
  const int32_t size = buffer->GetSize();
  const uint8_t* data = buffer->GetData();
  // The sign is tested before the cast, as a negative size would become a very large size_t.
  if (!data || size <= 0 || static_cast<size_t>(size) > kMaxWidgetBufferBytes)
    return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidArgument, nullptr);
  std::shared_ptr<CFormControlRecord> control =
      LoadWidgetFromBuffer(std::vector<uint8_t>(data, data + size), model_);
  // An enumerator may be older than the present list. Index 6 on a page that now has 4 annotations
  // becomes -2, as does anything below -1; values from -1 to 4 are passed on.
  int32_t index = place->Index() < -1 ? -2 : place->Index();
  if (index > list->GetAnnotCount()) index = -2;
  if (!control || !model_->PlaceWidgetOnPage(page_, &index, control, true))
    return Fail<IPdfWidgetEnumerator*>(PdfErrorCode::kInvalidOperation, nullptr);
  PrepareButtonState(control->GetWidget(), 3);
  // `index` went to the model by address, so this is the place it reported, not always the one
  // asked for.
  return NewWidgetEnumerator(list, index, model_);
}

IPdfPageWidgets* NewPageWidgets(CEngineDocument* document, CEnginePage* page) {
  // A missing document, page or form model all end in the same null here, so one check covers the
  // three.
  CFormModel* model = document && page ? document->GetFormModel() : nullptr;
  if (!model) return Fail<IPdfPageWidgets*>(PdfErrorCode::kLoadFailed, nullptr);
  auto* made = new (std::nothrow) CPdfPageWidgets(model, page);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}
