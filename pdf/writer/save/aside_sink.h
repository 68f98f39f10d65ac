#pragma once

// CAsideSink: a writer sink that collects an update in memory, reporting
// positions as if its bytes already followed `base` bytes of the real
// sink, and hands everything over in one go once the update is complete.
// A stopped or failed update thus leaves the real sink untouched.

#include <cstdint>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/formatting_sink.h"

class CAsideSink final : public CFormattingSink {
 public:
  // The buffer is made with the first write; Tell answers base + size.
  explicit CAsideSink(int64_t base) : base_(base) {}

  int32_t Flush() override { return 0; }
  int PutChar(int byte) override;
  int64_t Tell() override;
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
  uint32_t Write(const void* data, uint32_t count) override;

  uint64_t GetSize() const;
  // Writes the collected bytes into `sink` and flushes it; false when it
  // takes fewer bytes than given or the flush fails.
  bool HandOver(IWriterSink* sink) const;

 private:
  bool Ready();

  int64_t base_;
  ByteBufferHandle buffer_;
};
