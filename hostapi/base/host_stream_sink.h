#pragma once

// CHostStreamSink: the writing library's sink over a host stream, holding
// one reference on the stream until it is destroyed. Formatted writes go
// through a buffer that grows to the text's length.

#include <cstdint>

#include "hostapi/base/host_stream_sink_base.h"

class IPdfStream;

class CHostStreamSink final : public CHostStreamSinkBase {
 public:
  explicit CHostStreamSink(IPdfStream* stream);
  ~CHostStreamSink() override;

  // One byte through Write: 1 when the stream took it.
  int PutChar(int byte) override;
  // The stream's position; 0 without a stream.
  int64_t Tell() override;
  // The formatted text written whole; -1 when formatting fails or the
  // stream takes less.
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
};
