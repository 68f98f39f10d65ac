#pragma once

// CBufferSink: a writer sink that appends to a byte buffer it shares.
// Tell is the buffer's size.

#include <memory>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/formatting_sink.h"

class CBufferSink final : public CFormattingSink {
 public:
  explicit CBufferSink(ByteBufferHandle buffer) : buffer_(std::move(buffer)) {}

  const ByteBufferHandle& GetBuffer() const { return buffer_; }

  // Does nothing; 0.
  int32_t Flush() override { return 0; }
  int PutChar(int byte) override;
  int64_t Tell() override;
  // The number of bytes the buffer grew by; 0 when the append failed.
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
  // `count`, or 0 when the append failed.
  uint32_t Write(const void* data, uint32_t count) override;

 private:
  ByteBufferHandle buffer_;
};

// A sink over `buffer`; empty for an empty buffer handle.
std::shared_ptr<CBufferSink> MakeBufferSink(const ByteBufferHandle& buffer);
