#pragma once

// CStreamWriterOutput: the writing library's sink over a host stream. It
// neither adds nor releases a reference: the save that makes it keeps the
// stream alive while it writes.

#include <cstdint>
#include <memory>

#include "hostapi/base/host_stream_sink_base.h"

class IPdfStream;

class CStreamWriterOutput final : public CHostStreamSinkBase {
 public:
  explicit CStreamWriterOutput(IPdfStream* stream) : CHostStreamSinkBase(stream) {}

  // Write of one byte: 1 when the stream took it.
  int PutChar(int byte) override;
  // The stream's position.
  int64_t Tell() override;
  // Formats into a growing buffer and writes it; -1 (nothing written) when
  // formatting fails.
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
};

std::shared_ptr<CStreamWriterOutput> MakeStreamWriterOutput(IPdfStream* stream);
