#pragma once

// CBorrowedBytesStream: what the read-only IPdfStreams over borrowed bytes
// (the rows of a bitmap) do alike. They must not outlive the bytes; writes
// and size changes are refused. Each stream has its own Flush and Seek.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CBorrowedBytesStream : public CPdfRefCounted<IPdfStream> {
 public:
  // A negative size is taken as 0.
  CBorrowedBytesStream(const uint8_t* data, int64_t size) : data_(data), size_(size < 0 ? 0 : size) {}

  bool IsReadable() final { return true; }
  bool IsWritable() final { return false; }
  int64_t GetSize() final { return size_; }
  bool SetSize(int64_t) final { return false; }
  // Copies min(count, size - position) bytes and advances; 0 without
  // bytes or buffer.
  uint64_t Read(void* buffer, uint64_t count) final;
  int64_t GetPosition() final { return position_; }
  uint64_t Write(const void*, uint64_t) final { return 0; }

 protected:
  ~CBorrowedBytesStream() override = default;

  const uint8_t* data_;
  int64_t size_;
  int64_t position_ = 0;
};
