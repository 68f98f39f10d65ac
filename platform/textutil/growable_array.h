#pragma once

// GrowableArray<T>: an array whose capacity grows in fixed steps, the way
// the text page's glyph records grow (16 entries at a time), and which can
// also be extended at either end by a given count (the baseline bins of a
// word pool). Every growth checks the new size first: past
// kMaxArrayEntries entries, or when the bytes would not fit size_t, it
// throws std::bad_alloc and the array is unchanged.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/textutil/checked_size.h"
#include "platform/textutil/limits.h"

namespace textutil {

template <typename T>
class GrowableArray {
 public:
  // An empty array that grows by `step` entries when full (at least 1).
  explicit GrowableArray(size_t step = 16) : step_(step == 0 ? 1 : step) {}

  size_t Size() const { return items_.size(); }
  size_t Capacity() const { return items_.capacity(); }
  bool IsEmpty() const { return items_.empty(); }
  size_t Step() const { return step_; }

  T& operator[](size_t index) { return items_[index]; }
  const T& operator[](size_t index) const { return items_[index]; }
  T* Data() { return items_.data(); }
  const T* Data() const { return items_.data(); }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + items_.size(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + items_.size(); }

  // Appends one entry; a full array first grows by the step.
  void Append(T value) {
    if (items_.size() == items_.capacity()) Reserve(CheckedAdd(items_.capacity(), step_));
    items_.push_back(std::move(value));
  }

  // Appends `count` copies of `value`.
  void GrowBack(size_t count, const T& value) {
    size_t size = CheckedAdd(items_.size(), count);
    Reserve(size);
    items_.resize(size, value);
  }

  // Puts `count` copies of `value` in front of the entries.
  void GrowFront(size_t count, const T& value) {
    size_t size = CheckedAdd(items_.size(), count);
    Reserve(size);
    items_.insert(items_.begin(), count, value);
  }

  // Makes room for `capacity` entries without changing the size.
  void Reserve(size_t capacity) {
    if (capacity <= items_.capacity()) return;
    if (capacity > kMaxArrayEntries) throw std::bad_alloc();
    CheckedSize(capacity, sizeof(T));
    items_.reserve(capacity);
  }

  void Clear() { items_.clear(); }

 private:
  size_t step_;
  std::vector<T> items_;
};

}  // namespace textutil
