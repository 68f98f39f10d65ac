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
#include "api/snapshot_place.h"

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
  CPdfItemEnumerator(ListClass* list, bool started) : list_(list), place_{list, started, list->Elements().size()} {
    list_->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Id)) return false;
    if (out) *out = &place_;
    return true;
  }
  bool MoveNext() override { return place_.MoveNext(list_->Elements().size()); }
  bool MovePrevious() override { return place_.MovePrevious(list_->Elements().size()); }
  Element GetCurrent() override {
    const auto& elements = list_->Elements();
    if (!place_.IsOnElement(elements.size())) return Element{};
    Element element = elements[place_.position];
    if constexpr (ListClass::kObjects) element->AddRef();
    return element;
  }
  bool IsSamePosition(Enumerator* other) override {
    SnapshotPlace place;
    return SnapshotPlace::Read(other, Id, &place) && place.list == list_ && place.position == place_.position;
  }
  bool SetPosition(Enumerator* other) override {
    SnapshotPlace place;
    // A place in another list would point outside this one's elements.
    if (!SnapshotPlace::Read(other, Id, &place) || place.list != list_) return false;
    place_.position = place.position;
    return true;
  }
  Enumerator* Clone() override {
    auto* copy = new (std::nothrow) CPdfItemEnumerator(list_, place_.started);
    if (copy) copy->place_ = place_;
    return copy;
  }

 private:
  ~CPdfItemEnumerator() override { list_->Release(); }

  ListClass* list_;
  SnapshotPlace place_;
};

template <class List, class Enumerator, class Element, const PdfInterfaceId& Id>
Enumerator* CPdfItemList<List, Enumerator, Element, Id>::CreateEnumerator() {
  return new (std::nothrow) CPdfItemEnumerator<List, Enumerator, Element, Id>(this, false);
}

template <class List, class Enumerator, class Element, const PdfInterfaceId& Id>
Enumerator* CPdfItemList<List, Enumerator, Element, Id>::CreateEnumeratorAtEnd() {
  return new (std::nothrow) CPdfItemEnumerator<List, Enumerator, Element, Id>(this, true);
}
