#pragma once

// A host stream over bytes in memory, for loading documents the way a host
// hands them in. It can be told to hand out at most a few bytes per Read
// and to make seeks land short, to check that readers cope.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

namespace model_test {

class MemoryHostStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit MemoryHostStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  explicit MemoryHostStream(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

  // At most this many bytes per Read (0: no limit).
  void SetReadChunk(size_t chunk) { chunk_ = chunk; }
  // Seeks to a position at or past this one land one byte short (-1: off).
  void SetSeekLimit(int64_t limit) { seekLimit_ = limit; }
  int64_t RefCount() {
    AddRef();
    return Release();
  }

  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override {
    const uint64_t left = position_ < static_cast<int64_t>(bytes_.size()) ? bytes_.size() - position_ : 0;
    uint64_t n = std::min(count, left);
    if (chunk_) n = std::min<uint64_t>(n, chunk_);
    if (n == 0) return 0;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += static_cast<int64_t>(n);
    return n;
  }
  int64_t Seek(int64_t offset, int32_t origin) override {
    int64_t target = origin == kPdfSeekStart ? offset : origin == kPdfSeekCurrent ? position_ + offset : GetSize() + offset;
    if (target < 0) return -1;
    if (seekLimit_ >= 0 && target >= seekLimit_) target = target - 1;
    position_ = target;
    return position_;
  }
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void*, uint64_t) override { return ~uint64_t{0}; }

 private:
  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
  size_t chunk_ = 0;
  int64_t seekLimit_ = -1;
};

}  // namespace model_test
