#pragma once

// CPdfValueList: a snapshot list of values (points, integers), filled once
// by its maker; and its cursor, which holds a reference on the list it
// walks. None of their operations touches the last error. Cursors of one
// list compare and assign through the list's private id.

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/snapshot_place.h"

template <class List, class Cursor, class Value, const PdfInterfaceId& Id>
class CPdfValueList final : public CPdfRefCounted<List> {
 public:
  explicit CPdfValueList(std::vector<Value> values) : values_(std::move(values)) {}

  bool QueryInterface(const PdfInterfaceId& id, void**) override { return id == Id; }
  bool IsEmpty() override { return values_.empty(); }
  Cursor* GetHead() override;
  Cursor* GetTail() override;
  int64_t GetCount() override { return static_cast<int64_t>(values_.size()); }

  const std::vector<Value>& Values() const { return values_; }

 private:
  ~CPdfValueList() override = default;

  const std::vector<Value> values_;
};

template <class List, class Cursor, class Value, const PdfInterfaceId& Id>
class CPdfValueCursor final : public CPdfRefCounted<Cursor> {
 public:
  using ListClass = CPdfValueList<List, Cursor, Value, Id>;

  // Adds a reference on `list`.
  CPdfValueCursor(ListClass* list, bool atEnd) : list_(list), place_{list, atEnd, list->Values().size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Id)) return false;
    if (out) *out = &place_;
    return true;
  }
  bool MoveNext() override { return place_.MoveNext(list_->Values().size()); }
  bool MovePrevious() override { return place_.MovePrevious(list_->Values().size()); }
  Value GetCurrent() override {
    if (!place_.IsOnElement(list_->Values().size())) return Value{};
    return list_->Values()[place_.position];
  }
  bool IsEqual(Cursor* other) override {
    SnapshotPlace place;
    return SnapshotPlace::Read(other, Id, &place) && place.list == list_ && place.position == place_.position;
  }
  bool Assign(Cursor* other) override {
    SnapshotPlace place;
    // A position in another list would walk off this one's values.
    if (!SnapshotPlace::Read(other, Id, &place) || place.list != list_) return false;
    place_.position = place.position;
    return true;
  }
  Cursor* Clone() override {
    auto* copy = new (std::nothrow) CPdfValueCursor(list_, place_.started);
    if (copy) copy->place_ = place_;
    return copy;
  }

 private:
  ~CPdfValueCursor() override { list_->Release(); }

  ListClass* list_;
  SnapshotPlace place_;
};

template <class List, class Cursor, class Value, const PdfInterfaceId& Id>
Cursor* CPdfValueList<List, Cursor, Value, Id>::GetHead() {
  return new (std::nothrow) CPdfValueCursor<List, Cursor, Value, Id>(this, false);
}

template <class List, class Cursor, class Value, const PdfInterfaceId& Id>
Cursor* CPdfValueList<List, Cursor, Value, Id>::GetTail() {
  return new (std::nothrow) CPdfValueCursor<List, Cursor, Value, Id>(this, true);
}

// Appends the values of any list of its interface (read through its
// cursor) to `out`, at most `limit` of them; false for null, a list
// without cursor or one of more than `limit` values.
template <class List, class Value>
bool ReadValueList(List* list, std::vector<Value>* out, size_t limit) {
  if (!list || !out) return false;
  auto* cursor = list->GetHead();
  if (!cursor) return false;
  size_t read = 0;
  bool fits = true;
  while (cursor->MoveNext()) {
    if (++read > limit) {
      fits = false;
      break;
    }
    out->push_back(cursor->GetCurrent());
  }
  cursor->Release();
  return fits;
}
