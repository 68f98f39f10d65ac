#pragma once

// CHostStreamSinkBase: what the writing library's sinks over a host stream
// do alike: Flush and Write go to the stream, Printf formats through the
// sink's own VPrintf. The sink decides whether it holds a reference.

#include <cstdint>

#include "pdf/writer/formatting_sink.h"

class IPdfStream;

class CHostStreamSinkBase : public CFormattingSink {
 public:
  explicit CHostStreamSinkBase(IPdfStream* stream) : stream_(stream) {}
  CHostStreamSinkBase(const CHostStreamSinkBase&) = delete;
  CHostStreamSinkBase& operator=(const CHostStreamSinkBase&) = delete;

  // The stream's Flush: 0 when it succeeded, -1 otherwise or without a
  // stream.
  int32_t Flush() final;
  // The count the stream took (0 when it reports more than it was given);
  // 0 without a stream.
  uint32_t Write(const void* data, uint32_t count) final;

 protected:
  IPdfStream* stream_;
};
