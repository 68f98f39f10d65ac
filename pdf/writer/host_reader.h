#pragma once

#include <cstddef>
#include <cstdint>

// A reader a host hands to the writing library as stream data. Slots after
// the two destructors, in order: Close, Read, Seek.
class IHostReader {
 public:
  virtual ~IHostReader() = default;
  // Slot 3: ends the reading; called once before the reader is released.
  virtual void Close() = 0;
  // Slot 4: reads up to count bytes; the number read, 0 at the end,
  // negative on an error.
  virtual int64_t Read(void* buffer, size_t count) = 0;
  // Slot 5: repositions (whence 0 start, 1 current, 2 end); the new
  // position, negative on failure.
  virtual int64_t Seek(int64_t offset, int whence) = 0;
};
