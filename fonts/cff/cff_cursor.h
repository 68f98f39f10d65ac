#pragma once

// CffCursor: a read position in a block of CFF data that never reads
// outside it. A read that does not fit fails the cursor (and every read
// after it), and reads as zero.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cff {

class CffCursor {
 public:
  CffCursor(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  size_t Position() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Remaining() const { return pos_ <= size_ ? size_ - pos_ : 0; }
  const uint8_t* Here() const { return data_ + pos_; }
  const uint8_t* Data() const { return data_; }

  // Goes to `offset` from the start; fails for an offset outside the data.
  bool Seek(int64_t offset) {
    if (offset < 0 || static_cast<uint64_t>(offset) > size_) return Failed();
    pos_ = static_cast<size_t>(offset);
    return ok_;
  }
  bool Has(size_t n) const { return ok_ && n <= Remaining(); }
  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  // The big-endian value of 1 to 4 bytes.
  uint32_t Number(int bytes) {
    if (bytes < 1 || bytes > 4 || !Has(static_cast<size_t>(bytes))) {
      Failed();
      return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data_[pos_ + i];
    pos_ += static_cast<size_t>(bytes);
    return value;
  }
  // Appends the next `n` bytes to `out`.
  bool Bytes(size_t n, std::vector<uint8_t>* out) {
    if (!Has(n)) return Failed();
    out->insert(out->end(), data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return true;
  }
  bool Skip(size_t n) {
    if (!Has(n)) return Failed();
    pos_ += n;
    return true;
  }

 private:
  bool Failed() {
    ok_ = false;
    return false;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace cff
