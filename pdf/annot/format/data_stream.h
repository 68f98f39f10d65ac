#pragma once

// IDataStream: a byte stream without reference counting; its creator owns
// and deletes it. Seek origins: 0 begin, 1 current, 2 end.

#include <cstdint>

class IDataStream {
 public:
  virtual bool IsEof() = 0;
  // Reads up to `count` bytes; returns the count read.
  virtual uint64_t Read(void* buffer, uint64_t count) = 0;
  virtual uint64_t Tell() = 0;
  virtual uint64_t GetSize() = 0;
  // Writes `count` bytes; returns the count written.
  virtual uint64_t Write(const void* buffer, uint64_t count) = 0;
  // Writes a NUL-terminated text; returns the count written.
  virtual uint64_t WriteText(const char* text) = 0;
  virtual int64_t Seek(int32_t origin, int64_t offset) = 0;
  virtual ~IDataStream() = default;
};
