#pragma once

// CRunSprmList: a character run's sprm list with a count of the edits made
// to it. Reading is free; every change goes through Edit (or Share), which
// counts one edit whether or not the caller then changes anything, so a
// run whose count is the one seen before still holds the list seen then
// (the same modifier objects in the same order). The kept FKP sizes rely
// on it to skip the runs nobody edited.
//
// The list itself is one shared vector: a copy of the run list, and a list
// taken with Share, hold the same vector until one of them edits it, which
// then gets a vector of its own first (copy on write). A vector held
// elsewhere as well is never changed in place.
//
// Every edit of any run list also moves one process-wide number on
// (EditSequence): the same number at two moments means that no run list
// of any story was edited in between.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CRunSprmList {
 public:
  CRunSprmList() = default;
  explicit CRunSprmList(SprmList list) : list_(std::make_shared<SprmList>(std::move(list))) {}
  CRunSprmList(const CRunSprmList& other) : list_(other.list_) {}
  // Taking another list's entries is an edit of this one.
  CRunSprmList& operator=(const CRunSprmList& other) {
    if (this != &other) Share(other.list_);
    return *this;
  }
  CRunSprmList& operator=(SprmList list) {
    Share(std::make_shared<SprmList>(std::move(list)));
    return *this;
  }

  const SprmList& List() const { return list_ ? *list_ : Empty(); }
  operator const SprmList&() const { return List(); }
  // The list to change, this run's own; counts one edit.
  SprmList& Edit() {
    ++edits_;
    NoteEdit();
    if (!list_) {
      list_ = std::make_shared<SprmList>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<SprmList>(*list_);
    }
    return *list_;
  }
  // The vector read (empty before anything was put in).
  const std::shared_ptr<SprmList>& Shared() const { return list_; }
  // Takes `list` (which may be empty) as the run's, held together with its
  // other holders; counts one edit.
  void Share(std::shared_ptr<SprmList> list) {
    ++edits_;
    NoteEdit();
    list_ = std::move(list);
  }
  uint64_t Edits() const { return edits_; }
  // The number of run-list edits made so far, over all lists.
  static uint64_t EditSequence() { return editSequence_.load(std::memory_order_relaxed); }

  size_t size() const { return List().size(); }
  bool empty() const { return List().empty(); }
  const SprmList::value_type& operator[](size_t index) const { return List()[index]; }
  const SprmList::value_type& back() const { return List().back(); }
  SprmList::const_iterator begin() const { return List().begin(); }
  SprmList::const_iterator end() const { return List().end(); }

 private:
  static const SprmList& Empty() {
    static const SprmList empty;
    return empty;
  }

  static void NoteEdit() { editSequence_.fetch_add(1, std::memory_order_relaxed); }

  static inline std::atomic<uint64_t> editSequence_{0};
  std::shared_ptr<SprmList> list_;
  uint64_t edits_ = 0;
};

}  // namespace doc97
