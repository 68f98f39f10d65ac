/*
 * Walks a fixed list of field objects in both directions. The list makes enumerators that hold a
 * pointer back to it, a started flag and an index, and the moves change only that position.
 * Enumerators compare or copy positions by asking each other for the list id.
 */
#include "hostapi/annot/pdf_field_list.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

namespace {

// The result points into the other enumerator and is borrowed. An enumerator that does not know
// the id gives null.
const FieldListPosition* PositionOf(IPdfFieldEnumerator* enumerator) {
  void* out = nullptr;
  if (!enumerator || !enumerator->QueryInterface(kPdfFieldListId, &out)) return nullptr;
  return static_cast<const FieldListPosition*>(out);
}

}  // namespace

CPdfFieldList::~CPdfFieldList() {
  for (IPdfField* field : fields_)
    if (field) field->Release();
}

bool CPdfFieldList::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfFieldListId; }

// The end position counts as started with the index at the element count, so with three fields the
// first MovePrevious goes from 3 to 2, the last field.
IPdfFieldEnumerator* CPdfFieldList::MakeEnumerator(bool atEnd) {
  FieldListPosition position;
  position.list = this;
  position.started = atEnd;
  position.index = atEnd ? fields_.size() : 0;
  auto* enumerator = new (std::nothrow) CPdfFieldEnumerator(position);
  if (!enumerator) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return enumerator;
}

bool CPdfFieldEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfFieldListId)) return false;
  if (out) *out = &position_;
  return true;
}

// With two fields, successive calls reach 0, 1 and 2 and return true, true, false. Further calls
// stay at 2, so one MovePrevious returns to the last field.
bool CPdfFieldEnumerator::MoveNext() {
  const size_t count = position_.list->Fields().size();
  if (!position_.started) {
    position_.started = true;
    position_.index = 0;
  } else if (position_.index < count) {
    ++position_.index;
  }
  return position_.index < count;
}

// Stepping back from index 0 returns to the unstarted state, so the next MoveNext gives the first
// field again.
bool CPdfFieldEnumerator::MovePrevious() {
  if (position_.started && position_.index > 0) {
    --position_.index;
    return true;
  }
  position_.started = false;
  position_.index = 0;
  return false;
}

// Null before the start and at the end. Otherwise the caller gets its own reference and must
// release it.
IPdfField* CPdfFieldEnumerator::GetCurrent() {
  const auto& fields = position_.list->Fields();
  if (!position_.started || position_.index >= fields.size()) return nullptr;
  IPdfField* field = fields[position_.index];
  if (field) field->AddRef();
  return field;
}

// The started flag is compared too, because an unstarted enumerator and one on the first field
// both have index 0.
bool CPdfFieldEnumerator::IsSamePosition(IPdfFieldEnumerator* other) {
  const FieldListPosition* there = PositionOf(other);
  return there && there->list == position_.list && there->started == position_.started &&
         there->index == position_.index;
}

// A position from another list is refused and leaves this one unchanged, since its index would
// mean nothing here.
bool CPdfFieldEnumerator::SetPosition(IPdfFieldEnumerator* other) {
  const FieldListPosition* there = PositionOf(other);
  if (!there || there->list != position_.list) return false;
  position_ = *there;
  return true;
}

IPdfFieldEnumerator* CPdfFieldEnumerator::Clone() {
  auto* copy = new (std::nothrow) CPdfFieldEnumerator(position_);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}
