#pragma once

// IWriterSink: the byte sink that receives the PDF text the writer
// produces. Hosts and the writer's own sinks implement it; callers reach
// it by slot, in this order.
//
// Positions are 64-bit: Tell reports the output position as it is, past
// 4 GiB as well, and a negative value when the position is unknown.

#include <cstdarg>
#include <cstdint>

class IWriterSink {
 public:
  // Slots 1 and 2: the destructors.
  virtual ~IWriterSink() = default;
  // Slot 3: pushes buffered bytes out; 0 on success.
  virtual int32_t Flush() = 0;
  // Slot 4: writes printf-formatted text; the number of characters written
  // (negative or short on failure).
  virtual int Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  // Slot 5: writes one byte; 1 on success, 0 on failure.
  virtual int PutChar(int byte) = 0;
  // Slot 6: the current output position; negative when unknown.
  virtual int64_t Tell() = 0;
  // Slot 7: Printf with an argument list.
  virtual int VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0))) = 0;
  // Slot 8: writes `count` bytes; the number written.
  virtual uint32_t Write(const void* data, uint32_t count) = 0;
};
