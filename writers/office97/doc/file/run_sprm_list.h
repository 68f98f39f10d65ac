#pragma once

// CRunSprmList: a character run's sprm list with a count of the edits made
// to it. Reading is free; every change goes through Edit, which counts one
// edit whether or not the caller then changes anything, so a run whose
// count is the one seen before still holds the list seen then (the same
// modifier objects in the same order). The kept FKP sizes rely on it to
// skip the runs nobody edited.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CRunSprmList {
 public:
  CRunSprmList() = default;
  explicit CRunSprmList(SprmList list) : list_(std::move(list)) {}
  CRunSprmList(const CRunSprmList& other) : list_(other.list_) {}
  // Taking another list's entries is an edit of this one.
  CRunSprmList& operator=(const CRunSprmList& other) {
    if (this != &other) Edit() = other.list_;
    return *this;
  }
  CRunSprmList& operator=(SprmList list) {
    Edit() = std::move(list);
    return *this;
  }

  const SprmList& List() const { return list_; }
  operator const SprmList&() const { return list_; }
  // The list to change; counts one edit.
  SprmList& Edit() {
    ++edits_;
    return list_;
  }
  uint64_t Edits() const { return edits_; }

  size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  const SprmList::value_type& operator[](size_t index) const { return list_[index]; }
  const SprmList::value_type& back() const { return list_.back(); }
  SprmList::const_iterator begin() const { return list_.begin(); }
  SprmList::const_iterator end() const { return list_.end(); }

 private:
  SprmList list_;
  uint64_t edits_ = 0;
};

}  // namespace doc97
