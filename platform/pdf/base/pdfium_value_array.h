#pragma once

// CPdfiumValueArray: a growable array of plain values (numbers, points)
// with 32-bit count and capacity. Growth that fails (allocation, or storage
// beyond pdfium_limits::kMaxValueArrayBytes) leaves the array as it was,
// and the value is not added.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/pdf/base/limits.h"

template <typename T>
class CPdfiumValueArray {
  static_assert(std::is_trivially_copyable_v<T>, "values are copied as bytes");

 public:
  // `growBy` is the minimum number of slots added when the array grows.
  explicit CPdfiumValueArray(uint32_t growBy = 0) : growBy_(growBy) {}
  CPdfiumValueArray(const CPdfiumValueArray& other) : growBy_(other.growBy_) { Copy(other); }
  CPdfiumValueArray& operator=(const CPdfiumValueArray& other) {
    if (this != &other) {
      RemoveAll();
      Copy(other);
    }
    return *this;
  }
  CPdfiumValueArray(CPdfiumValueArray&& other) noexcept { Swap(other); }
  CPdfiumValueArray& operator=(CPdfiumValueArray&& other) noexcept {
    if (this != &other) {
      RemoveAll();
      Swap(other);
    }
    return *this;
  }
  ~CPdfiumValueArray() { std::free(data_); }

  uint32_t GetSize() const { return count_; }
  uint32_t GetCapacity() const { return capacity_; }
  bool IsEmpty() const { return count_ == 0; }
  const T* GetData() const { return data_; }
  T* GetData() { return data_; }
  // The value at `index`; the caller keeps the index below GetSize().
  const T& operator[](uint32_t index) const { return data_[index]; }
  T& operator[](uint32_t index) { return data_[index]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + count_; }

  // Sets the count, growing the storage as needed; new slots are zero.
  // False (and no change) when the storage cannot grow.
  bool SetSize(uint32_t count) {
    if (count > capacity_) {
      uint64_t wanted = count;
      if (growBy_ > 0 && wanted < static_cast<uint64_t>(capacity_) + growBy_) {
        wanted = static_cast<uint64_t>(capacity_) + growBy_;
      }
      if (wanted > UINT32_MAX) wanted = count;
      if (!Reallocate(static_cast<uint32_t>(wanted))) return false;
    }
    if (count > count_) std::memset(static_cast<void*>(data_ + count_), 0, (count - count_) * sizeof(T));
    count_ = count;
    return true;
  }
  // Appends a value; false when the array cannot grow.
  bool Add(const T& value) {
    if (count_ == UINT32_MAX) return false;
    if (count_ == capacity_) {
      uint64_t wanted = capacity_ == 0 ? 4 : static_cast<uint64_t>(capacity_) * 2;
      if (growBy_ > 0 && wanted < static_cast<uint64_t>(capacity_) + growBy_) {
        wanted = static_cast<uint64_t>(capacity_) + growBy_;
      }
      if (wanted > UINT32_MAX) wanted = UINT32_MAX;
      if (!Reallocate(static_cast<uint32_t>(wanted))) return false;
    }
    data_[count_++] = value;
    return true;
  }
  // Removes the value at `index`; false when out of range.
  bool RemoveAt(uint32_t index) {
    if (index >= count_) return false;
    std::memmove(static_cast<void*>(data_ + index), data_ + index + 1, (count_ - index - 1) * sizeof(T));
    --count_;
    return true;
  }
  // Empties the array and frees its storage.
  void RemoveAll() {
    std::free(data_);
    data_ = nullptr;
    count_ = 0;
    capacity_ = 0;
  }

 private:
  bool Reallocate(uint32_t capacity) {
    if (static_cast<uint64_t>(capacity) * sizeof(T) > pdfium_limits::kMaxValueArrayBytes) return false;
    void* grown = std::realloc(static_cast<void*>(data_), static_cast<size_t>(capacity) * sizeof(T));
    if (!grown) return false;
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
    return true;
  }
  void Copy(const CPdfiumValueArray& other) {
    if (other.count_ == 0) return;
    if (!Reallocate(other.count_)) throw std::bad_alloc();
    std::memcpy(static_cast<void*>(data_), other.data_, other.count_ * sizeof(T));
    count_ = other.count_;
  }
  void Swap(CPdfiumValueArray& other) {
    std::swap(data_, other.data_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
    std::swap(growBy_, other.growBy_);
  }

  T* data_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
  uint32_t growBy_ = 0;
};
