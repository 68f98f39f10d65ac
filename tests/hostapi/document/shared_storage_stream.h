#pragma once

// A read-write host stream over bytes that several stream objects may
// share, as two handles on one file do: each has its own position, all see
// the same bytes. A write limit makes writes past it fail, as a full disk
// does mid-save.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

namespace pdf_api_test {

class SharedStorageStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit SharedStorageStream(std::shared_ptr<std::string> storage) : storage_(std::move(storage)) {}
  explicit SharedStorageStream(const std::string& bytes) : storage_(std::make_shared<std::string>(bytes)) {}

  // A second stream object over the same bytes.
  SharedStorageStream* Share() const { return new SharedStorageStream(storage_); }
  const std::string& Bytes() const { return *storage_; }
  // Writes that would end past this size fail (-1: no limit).
  int64_t writeLimit = -1;

  bool IsReadable() override { return true; }
  bool IsWritable() override { return true; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(storage_->size()); }
  bool SetSize(int64_t size) override {
    if (size < 0) return false;
    storage_->resize(static_cast<size_t>(size));
    return true;
  }
  uint64_t Read(void* buffer, uint64_t count) override {
    const int64_t size = GetSize();
    if (position_ >= size) return 0;
    const uint64_t n = std::min<uint64_t>(count, static_cast<uint64_t>(size - position_));
    std::memcpy(buffer, storage_->data() + position_, n);
    position_ += static_cast<int64_t>(n);
    return n;
  }
  int64_t Seek(int64_t offset, int32_t origin) override {
    const int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? position_ : GetSize();
    if (base + offset < 0) return -1;
    position_ = base + offset;
    return position_;
  }
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void* buffer, uint64_t count) override {
    if (writeLimit >= 0 && position_ + static_cast<int64_t>(count) > writeLimit) return 0;
    if (static_cast<size_t>(position_) + count > storage_->size()) storage_->resize(position_ + count);
    std::memcpy(storage_->data() + position_, buffer, count);
    position_ += static_cast<int64_t>(count);
    return count;
  }

 private:
  std::shared_ptr<std::string> storage_;
  int64_t position_ = 0;
};

}  // namespace pdf_api_test
