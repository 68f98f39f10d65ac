#pragma once

// CStreamFileWriter: the platform's file writer over a host IPdfStream, so
// that the document writer can save into a host's stream. The adapter holds
// one reference on the stream, released with the adapter.

#include <cstddef>
#include <cstdint>

#include "platform/pdf/io/pdfium_file_write.h"

class IPdfStream;

class CStreamFileWriter final : public IPdfiumFileWrite {
 public:
  // Takes its own reference on `stream` (not null). Offsets count from
  // `origin` in the stream: a file written after bytes the stream already
  // holds is numbered as a fresh file.
  explicit CStreamFileWriter(IPdfStream* stream, int64_t origin = 0);
  ~CStreamFileWriter() override;
  CStreamFileWriter(const CStreamFileWriter&) = delete;
  CStreamFileWriter& operator=(const CStreamFileWriter&) = delete;

  // The stream's size less the origin; -1 when it cannot tell it.
  int64_t GetSize() override;
  // The stream's Flush.
  bool Flush() override;
  // Writes at `offset` past the origin (seeking there unless the stream is
  // at it) and puts
  // the stream's position back; false when the seek lands elsewhere or the
  // stream takes fewer bytes than given.
  bool WriteBlockAt(const void* data, int64_t offset, size_t size) override;

 private:
  IPdfStream* stream_;
  int64_t origin_;
};

// A writer over `stream`; null for a null stream, and null with the last
// error set to out-of-memory when the adapter cannot be allocated.
CStreamFileWriter* NewStreamFileWriter(IPdfStream* stream, int64_t origin = 0);
