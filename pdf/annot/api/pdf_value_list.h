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

// What a cursor hands out through its list's private id.
struct ValueCursorState {
  const void* list = nullptr;
  bool started = false;
  size_t current = 0;  // the list's size off an element
};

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
  CPdfValueCursor(ListClass* list, bool atEnd) : list_(list), state_{list, atEnd, list->Values().size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Id)) return false;
    if (out) *out = &state_;
    return true;
  }
  bool MoveNext() override {
    const size_t end = list_->Values().size();
    if (!state_.started) {
      state_.started = true;
      state_.current = 0;
      return end != 0;
    }
    if (state_.current == end) return false;
    ++state_.current;
    return state_.current != end;
  }
  bool MovePrevious() override {
    if (!state_.started) return false;
    if (state_.current != 0) {
      --state_.current;
      return true;
    }
    state_.started = false;
    state_.current = list_->Values().size();
    return false;
  }
  Value GetCurrent() override {
    if (!state_.started || state_.current >= list_->Values().size()) return Value{};
    return list_->Values()[state_.current];
  }
  bool IsEqual(Cursor* other) override {
    ValueCursorState state;
    return ReadState(other, &state) && state.list == list_ && state.current == state_.current;
  }
  bool Assign(Cursor* other) override {
    ValueCursorState state;
    // A position in another list would walk off this one's values.
    if (!ReadState(other, &state) || state.list != list_) return false;
    state_.current = state.current;
    return true;
  }
  Cursor* Clone() override {
    auto* copy = new (std::nothrow) CPdfValueCursor(list_, state_.started);
    if (copy) copy->state_ = state_;
    return copy;
  }

 private:
  ~CPdfValueCursor() override { list_->Release(); }

  static bool ReadState(Cursor* other, ValueCursorState* state) {
    void* out = nullptr;
    if (!other || !other->QueryInterface(Id, &out) || !out) return false;
    *state = *static_cast<const ValueCursorState*>(out);
    return true;
  }

  ListClass* list_;
  ValueCursorState state_;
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
