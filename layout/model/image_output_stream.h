#pragma once

// IImageOutputStream: where a page element writes its encoded image. The
// picture files of the layout pipeline and the writers' adapters (a zip
// entry, a memory buffer) implement it; the image encoders reach it through
// the image kit's file interface. Operations answer as the C runtime's
// file functions of the same role do.

#include <cstddef>
#include <cstdint>

class IImageOutputStream {
 public:
  virtual ~IImageOutputStream() = default;
  // Writes `count` bytes; returns the count written (short on failure).
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Moves the position (SEEK_SET, SEEK_CUR, SEEK_END); true on success.
  virtual bool Seek(int64_t offset, int origin) = 0;
  // The position; -1 on failure.
  virtual int64_t Tell() = 0;
  // True when the buffered bytes went out.
  virtual bool Flush() = 0;
};
