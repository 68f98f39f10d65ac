#pragma once

#include <cstddef>
#include <cstdint>

#include "api/public/pdf_stream.h"

// Holds the host's output stream for a zip-producing writer, which embeds it;
// the writer's zip archive writes through it and closes it at the end.
class CWriterOutputSink {
 public:
  CWriterOutputSink() = default;
  // Releases a stream still held.
  virtual ~CWriterOutputSink();
  CWriterOutputSink(const CWriterOutputSink&) = delete;
  CWriterOutputSink& operator=(const CWriterOutputSink&) = delete;

  // The stream's position; -1 without a stream.
  virtual int64_t GetPosition();
  // The stream's Seek (origin 0 start, 1 current, 2 end); true unless the
  // stream answers -1 or none is held.
  virtual bool Seek(int64_t offset, int32_t origin);
  // Writes through the stream; the count it reports (0 on failure or
  // without a stream).
  virtual size_t Write(const void* buffer, size_t size);
  // Flushes the stream; on success releases it and answers true. A failed
  // flush keeps the stream and answers false, as does a sink without one.
  virtual bool Close();

  // Stores `stream` with a reference of its own, releasing one held before.
  void SetStream(IPdfStream* stream);
  // The stream held, or null.
  IPdfStream* GetStream() const { return stream_; }

 private:
  IPdfStream* stream_ = nullptr;
};
