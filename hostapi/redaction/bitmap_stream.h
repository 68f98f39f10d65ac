#pragma once

// CBitmapStream: a read-only IPdfStream over borrowed bytes (the rows of a
// painted bitmap handed to the image list). It must not outlive them.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CBitmapStream final : public CPdfRefCounted<IPdfStream> {
 public:
  CBitmapStream(const uint8_t* data, int64_t size) : data_(data), size_(size < 0 ? 0 : size) {}

  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return false; }
  int64_t GetSize() override { return size_; }
  bool SetSize(int64_t) override { return false; }
  // Copies min(count, size - position) bytes and advances.
  uint64_t Read(void* buffer, uint64_t count) override;
  // Origin 0 from the start, 1 from the position, 2 back from the end; the
  // new position, or -1 (position kept) when it would leave 0 .. size.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void*, uint64_t) override { return 0; }

 private:
  ~CBitmapStream() override = default;
  const uint8_t* data_;
  int64_t size_;
  int64_t position_ = 0;
};
