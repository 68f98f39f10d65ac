/*
 * Keeps an ordered list of counted items and the cursors that walk it. A cursor is an index with a
 * started flag, and it points at the collection's own vector, so it sees items appended later and
 * must not outlive the collection. Cursors compare and copy places through QueryInterface, which
 * exposes the index.
 */
#include "pdf/api/pdf_object_collection.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

bool CPdfObjectCollection::QueryInterface(const PdfInterfaceId& id, void**) { return id == id_; }

CPdfObjectCollection::~CPdfObjectCollection() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) (*it)->Release();
}

// Takes over the caller's reference: none is added here, yet the destructor releases one per item.
// Dropping nulls lets GetCurrent use an entry untested.
void CPdfObjectCollection::Append(IPdfUnknown* item) {
  if (item) items_.push_back(item);
}

IPdfObjectEnumerator* CPdfObjectCollection::GetEnumerator() {
  return new (std::nothrow) CPdfObjectEnumerator(id_, &items_, false, items_.size());
}

IPdfObjectEnumerator* CPdfObjectCollection::GetReverseEnumerator() {
  // Starts one past the last item and already started, so with 3 items the first MovePrevious goes
  // from 3 to 2.
  return new (std::nothrow) CPdfObjectEnumerator(id_, &items_, true, items_.size());
}

bool CPdfObjectEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == id_)) return false;
  if (out) {
    // A snapshot stored in this object; the next query overwrites it.
    answer_ = {items_, position_};
    *out = &answer_;
  }
  return true;
}

// With 2 items the answers are true at 0, true at 1, then false at 2, where the cursor stays.
// MovePrevious can return from there to 1.
bool CPdfObjectEnumerator::MoveNext() {
  const size_t end = items_->size();
  if (!started_) {
    started_ = true;
    position_ = 0;
    return end != 0;
  }
  if (position_ >= end) return false;
  ++position_;
  return position_ < end;
}

bool CPdfObjectEnumerator::MovePrevious() {
  if (!started_) return false;
  if (position_ == 0) {
    // Back to the state of a fresh forward cursor, so the next MoveNext begins at the first item.
    position_ = items_->size();
    started_ = false;
    return false;
  }
  --position_;
  return true;
}

IPdfUnknown* CPdfObjectEnumerator::GetCurrent() {
  if (!started_ || position_ >= items_->size()) return nullptr;
  IPdfUnknown* item = (*items_)[position_];
  item->AddRef();
  return item;
}

const CPdfObjectEnumerator::Position* CPdfObjectEnumerator::PositionOf(IPdfObjectEnumerator* other) const {
  void* out = nullptr;
  if (!other || !other->QueryInterface(id_, &out) || !out) return nullptr;
  const auto* position = static_cast<const Position*>(out);
  // An index means nothing in another list, so a cursor over a different collection is refused
  // even when the ids match.
  return position->items == items_ ? position : nullptr;
}

bool CPdfObjectEnumerator::IsSamePosition(IPdfObjectEnumerator* other) {
  const Position* position = PositionOf(other);
  return position && position->index == position_;
}

bool CPdfObjectEnumerator::SetPosition(IPdfObjectEnumerator* other) {
  const Position* position = PositionOf(other);
  if (!position) return false;
  position_ = position->index;
  return true;
}

IPdfObjectEnumerator* CPdfObjectEnumerator::Clone() {
  auto* copy = new (std::nothrow) CPdfObjectEnumerator(id_, items_, started_, position_);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}
