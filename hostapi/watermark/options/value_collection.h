#pragma once

// CValueCollection: a read-only collection handed to hosts as an IPdfList,
// over a vector (insertion order) or an ordered set, with its two-way
// cursor CValueEnumerator. A cursor holds a reference on its collection
// and stands on an element of it; its family id hands out the address of
// its position, through which another cursor of the family compares with
// it or takes it. `Traits` turns an element into a list item and releases
// what the elements hold.

#include <cstdint>
#include <iterator>
#include <new>
#include <utility>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"

template <class Container, class Traits>
class CValueCollection final : public CPdfRefCounted<IPdfList> {
 public:
  using Iterator = typename Container::const_iterator;

  explicit CValueCollection(Container items) : items_(std::move(items)) {}

  bool QueryInterface(const PdfInterfaceId& id, void**) override { return id == Traits::kId; }
  bool IsEmpty() override { return items_.empty(); }
  IPdfListIterator* GetEnumerator() override;
  IPdfListIterator* GetReverseEnumerator() override;
  uint64_t GetCount() override { return items_.size(); }

  const Container& Items() const { return items_; }
  // The maker's access while it fills the collection (a set keeps the
  // positions of existing cursors valid on insertion).
  Container& MutableItems() { return items_; }

 private:
  ~CValueCollection() override {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) Traits::ReleaseItem(*it);
  }

  Container items_;
};

template <class Container, class Traits>
class CValueEnumerator final : public CPdfRefCounted<IPdfListIterator> {
 public:
  using Collection = CValueCollection<Container, Traits>;
  using Iterator = typename Collection::Iterator;
  struct Position {
    const Collection* owner;
    Iterator at;
  };

  CValueEnumerator(Collection* owner, bool started, Iterator at) : started_(started), position_{owner, at} {
    owner->AddRef();
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Traits::kId)) return false;
    if (out) *out = &position_;
    return true;
  }
  bool MoveNext() override {
    if (!started_) {
      started_ = true;
      position_.at = Items().begin();
      return position_.at != Items().end();
    }
    if (position_.at == Items().end()) return false;
    ++position_.at;
    return position_.at != Items().end();
  }
  bool MovePrevious() override {
    if (!started_) return false;
    if (position_.at != Items().begin()) {
      --position_.at;
      return true;
    }
    position_.at = Items().end();
    started_ = false;
    return false;
  }
  uint64_t GetCurrent() override {
    if (!started_ || position_.at == Items().end()) return 0;
    return Traits::ToItem(*position_.at);
  }
  bool IsSamePosition(IPdfListIterator* other) override {
    const Position* theirs = PositionOf(other);
    return theirs && theirs->owner == position_.owner && theirs->at == position_.at;
  }
  // Cursors of another collection are refused: their positions mean
  // nothing here.
  bool SetPosition(IPdfListIterator* other) override {
    const Position* theirs = PositionOf(other);
    if (!theirs || theirs->owner != position_.owner) return false;
    position_.at = theirs->at;
    return true;
  }
  IPdfListIterator* Clone() override {
    return new (std::nothrow) CValueEnumerator(const_cast<Collection*>(position_.owner), started_, position_.at);
  }

 private:
  ~CValueEnumerator() override { const_cast<Collection*>(position_.owner)->Release(); }

  const Container& Items() const { return position_.owner->Items(); }
  static const Position* PositionOf(IPdfListIterator* other) {
    void* position = nullptr;
    if (!other || !other->QueryInterface(Traits::kId, &position) || !position) return nullptr;
    return static_cast<const Position*>(position);
  }

  bool started_;
  Position position_;
};

template <class Container, class Traits>
IPdfListIterator* CValueCollection<Container, Traits>::GetEnumerator() {
  return new (std::nothrow) CValueEnumerator<Container, Traits>(this, false, items_.end());
}

template <class Container, class Traits>
IPdfListIterator* CValueCollection<Container, Traits>::GetReverseEnumerator() {
  return new (std::nothrow) CValueEnumerator<Container, Traits>(this, true, items_.end());
}
