#pragma once

// CPdfListOf: an immutable doubly linked list of reference-counted elements
// (one reference held on each) with its enumerator, for the action and
// string lists. The enumerator does not keep the list alive.

#include <iterator>
#include <list>
#include <new>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_action.h"

template <class Element>
class CPdfEnumeratorOf final : public CPdfRefCounted<IPdfEnumeratorOf<Element>> {
 public:
  using Iterator = typename std::list<Element*>::const_iterator;
  using Base = IPdfEnumeratorOf<Element>;

  CPdfEnumeratorOf(const PdfInterfaceId& id, Iterator first, Iterator end, Iterator current, bool started)
      : id_(id), started_(started), first_(first), end_(end), current_(current) {}

  // The list's id writes the address of the current position.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == id_)) return false;
    if (out) *out = &current_;
    return true;
  }

  bool MoveNext() override {
    if (!started_) {
      current_ = first_;
      started_ = true;
      return current_ != end_;
    }
    if (current_ == end_) return false;
    ++current_;
    return current_ != end_;
  }

  bool MovePrevious() override {
    if (!started_) return false;
    if (current_ != first_) {
      --current_;
      return true;
    }
    current_ = end_;
    started_ = false;
    return false;
  }

  Element* GetCurrent() override {
    if (!started_ || current_ == end_) return nullptr;
    (*current_)->AddRef();
    return *current_;
  }

  bool IsSamePosition(Base* other) override {
    void* position = nullptr;
    if (!other || !other->QueryInterface(id_, &position) || !position) return false;
    return *static_cast<Iterator*>(position) == current_;
  }

  bool SetPosition(Base* other) override {
    void* position = nullptr;
    if (!other || !other->QueryInterface(id_, &position) || !position) return false;
    current_ = *static_cast<Iterator*>(position);
    return true;
  }

  Base* Clone() override {
    return new (std::nothrow) CPdfEnumeratorOf(id_, first_, end_, current_, started_);
  }

 private:
  ~CPdfEnumeratorOf() override = default;

  const PdfInterfaceId id_;
  bool started_;
  Iterator first_;
  Iterator end_;
  Iterator current_;
};

template <class Interface, class Element>
class CPdfListOf final : public CPdfRefCounted<Interface> {
 public:
  CPdfListOf(const PdfInterfaceId& id, std::list<Element*> elements) : id_(id), elements_(std::move(elements)) {}

  bool QueryInterface(const PdfInterfaceId& id, void**) override { return id == id_; }
  bool IsEmpty() override { return elements_.empty(); }
  IPdfEnumeratorOf<Element>* GetEnumerator() override {
    return new (std::nothrow)
        CPdfEnumeratorOf<Element>(id_, elements_.cbegin(), elements_.cend(), elements_.cend(), false);
  }
  // Stands after the last element: MovePrevious reaches it first.
  IPdfEnumeratorOf<Element>* GetReverseEnumerator() override {
    return new (std::nothrow)
        CPdfEnumeratorOf<Element>(id_, elements_.cbegin(), elements_.cend(), elements_.cend(), true);
  }
  uint32_t GetCount() override { return static_cast<uint32_t>(elements_.size()); }

 private:
  ~CPdfListOf() override {
    for (Element* element : elements_) element->Release();
  }

  const PdfInterfaceId id_;
  const std::list<Element*> elements_;
};

// Lists over elements whose references the list takes over.
using CPdfActionList = CPdfListOf<IPdfActionList, IPdfActionBase>;
using CPdfStringList = CPdfListOf<IPdfStringList, IPdfWideString>;
