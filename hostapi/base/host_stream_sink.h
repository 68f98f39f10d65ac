#pragma once

// CHostStreamSink: the writing library's sink over a host stream, holding
// one reference on the stream until it is destroyed. Formatted writes go
// through a buffer that grows to the text's length.

#include <cstdint>

#include "pdf/writer/writer_sink.h"

class IPdfStream;

class CHostStreamSink final : public IWriterSink {
 public:
  explicit CHostStreamSink(IPdfStream* stream);
  ~CHostStreamSink() override;
  CHostStreamSink(const CHostStreamSink&) = delete;
  CHostStreamSink& operator=(const CHostStreamSink&) = delete;

  // The stream's Flush: 0 when it succeeded, -1 otherwise or without a
  // stream.
  int32_t Flush() override;
  __attribute__((format(printf, 2, 3))) int Printf(const char* format, ...) override;
  // One byte through Write: 1 when the stream took it.
  int PutChar(int byte) override;
  // The stream's position; 0 without a stream.
  int64_t Tell() override;
  // The formatted text written whole; -1 when formatting fails or the
  // stream takes less.
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
  // The count the stream took; 0 without a stream.
  uint32_t Write(const void* data, uint32_t count) override;

 private:
  IPdfStream* stream_;
};
