#pragma once

// CStreamWriterOutput: the writing library's sink over a host stream. It
// neither adds nor releases a reference: the save that makes it keeps the
// stream alive while it writes.

#include <cstdint>
#include <memory>

#include "pdf/writer/writer_sink.h"

class IPdfStream;

class CStreamWriterOutput final : public IWriterSink {
 public:
  explicit CStreamWriterOutput(IPdfStream* stream) : stream_(stream) {}

  // The stream's Flush: 0 when it succeeded, -1 otherwise.
  int32_t Flush() override;
  __attribute__((format(printf, 2, 3))) int Printf(const char* format, ...) override;
  // Write of one byte: 1 when the stream took it.
  int PutChar(int byte) override;
  // The stream's position.
  int64_t Tell() override;
  // Formats into a growing buffer and writes it; -1 (nothing written) when
  // formatting fails.
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
  // The count the stream reports (0 when it reports a failure).
  uint32_t Write(const void* data, uint32_t count) override;

 private:
  IPdfStream* stream_;
};

std::shared_ptr<CStreamWriterOutput> MakeStreamWriterOutput(IPdfStream* stream);
