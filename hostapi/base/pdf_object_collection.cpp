#include "hostapi/base/pdf_object_collection.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

bool CPdfObjectCollection::QueryInterface(const PdfInterfaceId& id, void**) { return id == id_; }

CPdfObjectCollection::~CPdfObjectCollection() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) (*it)->Release();
}

void CPdfObjectCollection::Append(IPdfUnknown* item) {
  if (item) items_.push_back(item);
}

IPdfObjectEnumerator* CPdfObjectCollection::GetEnumerator() {
  return new (std::nothrow) CPdfObjectEnumerator(id_, &items_, false, items_.size());
}

IPdfObjectEnumerator* CPdfObjectCollection::GetReverseEnumerator() {
  return new (std::nothrow) CPdfObjectEnumerator(id_, &items_, true, items_.size());
}

bool CPdfObjectEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == id_)) return false;
  if (out) *out = &place_;
  return true;
}

bool CPdfObjectEnumerator::MoveNext() { return place_.MoveNext(items_->size()); }

bool CPdfObjectEnumerator::MovePrevious() { return place_.MovePrevious(items_->size()); }

IPdfUnknown* CPdfObjectEnumerator::GetCurrent() {
  if (!place_.IsOnElement(items_->size())) return nullptr;
  IPdfUnknown* item = (*items_)[place_.position];
  item->AddRef();
  return item;
}

bool CPdfObjectEnumerator::PlaceOf(IPdfObjectEnumerator* other, SnapshotPlace* place) const {
  return SnapshotPlace::Read(other, id_, place) && place->list == items_;
}

bool CPdfObjectEnumerator::IsSamePosition(IPdfObjectEnumerator* other) {
  SnapshotPlace place;
  return PlaceOf(other, &place) && place.position == place_.position;
}

bool CPdfObjectEnumerator::SetPosition(IPdfObjectEnumerator* other) {
  SnapshotPlace place;
  if (!PlaceOf(other, &place)) return false;
  place_.position = place.position;
  return true;
}

IPdfObjectEnumerator* CPdfObjectEnumerator::Clone() {
  auto* copy = new (std::nothrow) CPdfObjectEnumerator(id_, items_, place_.started, place_.position);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}
