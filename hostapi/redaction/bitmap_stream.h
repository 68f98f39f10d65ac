#pragma once

// CBitmapStream: a read-only IPdfStream over borrowed bytes (the rows of a
// painted bitmap handed to the image list). It must not outlive them.

#include <cstdint>

#include "hostapi/base/borrowed_bytes_stream.h"

class CBitmapStream final : public CBorrowedBytesStream {
 public:
  using CBorrowedBytesStream::CBorrowedBytesStream;

  bool Flush() override { return false; }
  // Origin 0 from the start, 1 from the position, 2 back from the end; the
  // new position, or -1 (position kept) when it would leave 0 .. size.
  int64_t Seek(int64_t offset, int32_t origin) override;

 private:
  ~CBitmapStream() override = default;
};
