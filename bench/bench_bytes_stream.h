#pragma once

// A read-only IPdfStream over bytes held in memory: the input a benchmark
// hands the public document so that disk reads stay out of its figures.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

namespace bench {

class CBenchBytesStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit CBenchBytesStream(std::string bytes) : bytes_(std::move(bytes)) {}
  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override {
    const uint64_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const uint64_t n = std::min(count, left);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  int64_t Seek(int64_t offset, int32_t origin) override {
    const int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? static_cast<int64_t>(position_)
                                                                                 : GetSize();
    if (offset < -base) return -1;
    position_ = static_cast<uint64_t>(base + offset);
    return static_cast<int64_t>(position_);
  }
  int64_t GetPosition() override { return static_cast<int64_t>(position_); }
  // Read-only: nothing is written.
  uint64_t Write(const void*, uint64_t) override { return 0; }

 private:
  std::string bytes_;
  uint64_t position_ = 0;
};

}  // namespace bench
