#pragma once

// CBitmapDataStream: a read-only IPdfStream over bytes it does not own
// (the pixel rows of a bitmap being turned into an image). Its owner keeps
// the bytes alive while the stream is in use. Seeks are clamped to the
// data; writes and size changes are refused.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CBitmapDataStream final : public CPdfRefCounted<IPdfStream> {
 public:
  CBitmapDataStream(const uint8_t* data, int64_t size) : data_(data), size_(size < 0 || !data ? 0 : size) {}

  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return size_; }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override;
  // Origin 2 counts from the end, 1 from the position, any other from 0;
  // the target is clamped to 0 .. size. Answers the new position.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void*, uint64_t) override { return 0; }

 private:
  ~CBitmapDataStream() override = default;

  const uint8_t* data_;
  int64_t size_;
  int64_t position_ = 0;
};
