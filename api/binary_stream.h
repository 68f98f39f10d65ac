#pragma once

// IBinaryStream: the library's internal byte stream, without reference
// count. Callers own streams directly (a unique owner or a shared pointer).
// Slots, in table order: 0 GetKind, 1 IsOpen, 2 Destroy, 3 IsEnd, 4 GetSize,
// 5 Read, 6 Seek, 7 Write, 8 Tell, 9 Flush, 10 destructor, 11 deleting
// destructor.

#include <cstdint>

// Seek origins of IBinaryStream. Note the order: 1 is the end.
enum BinaryStreamOrigin : int32_t {
  kBinarySeekStart = 0,
  kBinarySeekEnd = 1,
  kBinarySeekCurrent = 2,
};

// Kind of the memory, window and file streams; compound-file streams
// answer 0.
inline constexpr uint32_t kBinaryStreamKindStandard = 2;

class IBinaryStream {
 public:
  // Slot 0. The stream kind.
  virtual uint32_t GetKind() = 0;
  // Slot 1. Whether the stream is open.
  virtual bool IsOpen() = 0;
  // Slot 2. Deletes the stream (through its deleting destructor).
  virtual void Destroy() = 0;
  // Slot 3. Whether the position is at or beyond the end.
  virtual bool IsEnd() = 0;
  // Slot 4. Size in bytes.
  virtual int64_t GetSize() = 0;
  // Slot 5. Reads up to `count` bytes; returns the count read.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Slot 6. Moves the position (BinaryStreamOrigin); returns the position
  // after the call.
  virtual int64_t Seek(int64_t offset, int32_t origin) = 0;
  // Slot 7. Writes `count` bytes; returns the count written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Slot 8. The position.
  virtual int64_t Tell() = 0;
  // Slot 9. Writes buffered bytes out; false on failure.
  virtual bool Flush() = 0;
  // Slots 10, 11.
  virtual ~IBinaryStream() = default;
};
