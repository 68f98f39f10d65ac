#pragma once

// CBitmapDataStream: a read-only IPdfStream over bytes it does not own
// (the pixel rows of a bitmap being turned into an image). Its owner keeps
// the bytes alive while the stream is in use. Seeks are clamped to the
// data; writes and size changes are refused.

#include <cstdint>

#include "hostapi/base/borrowed_bytes_stream.h"

class CBitmapDataStream final : public CBorrowedBytesStream {
 public:
  // Without bytes the stream is empty.
  CBitmapDataStream(const uint8_t* data, int64_t size) : CBorrowedBytesStream(data, data ? size : 0) {}

  bool Flush() override { return true; }
  // Origin 2 counts from the end, 1 from the position, any other from 0;
  // the target is clamped to 0 .. size. Answers the new position.
  int64_t Seek(int64_t offset, int32_t origin) override;

 private:
  ~CBitmapDataStream() override = default;
};
