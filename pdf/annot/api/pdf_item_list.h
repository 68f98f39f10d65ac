#pragma once

// CPdfItemList: a snapshot list of field items (options, integers, wide
// strings), filled once by its maker; and CPdfItemEnumerator, its two-way
// enumerator. Object lists own one reference per element and hand out
// another from GetCurrent. An enumerator keeps a reference on its list, so
// it never walks freed elements. None of the operations touches the last
// error. Enumerators compare and copy places through the list's id, and
// only between enumerators of one list.

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/pdf_ref_counted.h"

// What an enumerator hands out through its list's id.
struct ItemEnumeratorState {
  const void* list = nullptr;
  bool started = false;
  size_t position = 0;  // the element count when at end
};

template <class List, class Enumerator, class Element, const PdfInterfaceId& Id>
class CPdfItemList final : public CPdfRefCounted<List> {
 public:
  static constexpr bool kObjects = std::is_pointer_v<Element>;

  // Takes over one reference per object element; null elements are dropped.
  explicit CPdfItemList(std::vector<Element> elements) {
    elements_.reserve(elements.size());
    for (Element element : elements) {
      if constexpr (kObjects) {
        if (!element) continue;
      }
      elements_.push_back(element);
    }
  }

  bool QueryInterface(const PdfInterfaceId& id, void**) override { return id == Id; }
  bool IsEmpty() override { return elements_.empty(); }
  Enumerator* CreateEnumerator() override;
  Enumerator* CreateEnumeratorAtEnd() override;
  uint64_t GetCount() override { return elements_.size(); }

  const std::vector<Element>& Elements() const { return elements_; }

 private:
  ~CPdfItemList() override {
    if constexpr (kObjects) {
      for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) (*it)->Release();
    }
  }

  std::vector<Element> elements_;
};

template <class List, class Enumerator, class Element, const PdfInterfaceId& Id>
class CPdfItemEnumerator final : public CPdfRefCounted<Enumerator> {
 public:
  using ListClass = CPdfItemList<List, Enumerator, Element, Id>;

  // Adds a reference on `list`; placed at end, started or not.
  CPdfItemEnumerator(ListClass* list, bool started) : list_(list), state_{list, started, list->Elements().size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Id)) return false;
    if (out) *out = &state_;
    return true;
  }
  bool MoveNext() override {
    const size_t end = list_->Elements().size();
    if (!state_.started) {
      state_.started = true;
      state_.position = 0;
      return end != 0;
    }
    if (state_.position >= end) return false;
    ++state_.position;
    return state_.position != end;
  }
  bool MovePrevious() override {
    if (!state_.started) return false;
    if (state_.position != 0) {
      --state_.position;
      return true;
    }
    state_.started = false;
    state_.position = list_->Elements().size();
    return false;
  }
  Element GetCurrent() override {
    const auto& elements = list_->Elements();
    if (!state_.started || state_.position >= elements.size()) return Element{};
    Element element = elements[state_.position];
    if constexpr (ListClass::kObjects) element->AddRef();
    return element;
  }
  bool IsSamePosition(Enumerator* other) override {
    ItemEnumeratorState state;
    return ReadState(other, &state) && state.list == list_ && state.position == state_.position;
  }
  bool SetPosition(Enumerator* other) override {
    ItemEnumeratorState state;
    // A place in another list would point outside this one's elements.
    if (!ReadState(other, &state) || state.list != list_) return false;
    state_.position = state.position;
    return true;
  }
  Enumerator* Clone() override {
    auto* copy = new (std::nothrow) CPdfItemEnumerator(list_, state_.started);
    if (copy) copy->state_ = state_;
    return copy;
  }

 private:
  ~CPdfItemEnumerator() override { list_->Release(); }

  static bool ReadState(Enumerator* other, ItemEnumeratorState* state) {
    void* out = nullptr;
    if (!other || !other->QueryInterface(Id, &out) || !out) return false;
    *state = *static_cast<const ItemEnumeratorState*>(out);
    return true;
  }

  ListClass* list_;
  ItemEnumeratorState state_;
};

template <class List, class Enumerator, class Element, const PdfInterfaceId& Id>
Enumerator* CPdfItemList<List, Enumerator, Element, Id>::CreateEnumerator() {
  return new (std::nothrow) CPdfItemEnumerator<List, Enumerator, Element, Id>(this, false);
}

template <class List, class Enumerator, class Element, const PdfInterfaceId& Id>
Enumerator* CPdfItemList<List, Enumerator, Element, Id>::CreateEnumeratorAtEnd() {
  return new (std::nothrow) CPdfItemEnumerator<List, Enumerator, Element, Id>(this, true);
}
