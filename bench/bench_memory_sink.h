#pragma once

// A write-only IPdfStream that collects what a benchmark saves in memory,
// so that disk writes stay out of its figures.

#include <cstdint>
#include <cstring>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

namespace bench {

class CBenchMemorySink final : public CPdfRefCounted<IPdfStream> {
 public:
  bool IsReadable() override { return false; }
  bool IsWritable() override { return true; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t size) override {
    bytes_.resize(static_cast<size_t>(size));
    return true;
  }
  uint64_t Read(void*, uint64_t) override { return 0; }
  int64_t Seek(int64_t offset, int32_t origin) override {
    const int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? position_ : GetSize();
    if (offset < -base) return -1;
    position_ = base + offset;
    return position_;
  }
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void* buffer, uint64_t count) override {
    const size_t end = static_cast<size_t>(position_) + static_cast<size_t>(count);
    if (bytes_.size() < end) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = static_cast<int64_t>(end);
    return count;
  }
  const std::string& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
  int64_t position_ = 0;
};

}  // namespace bench
