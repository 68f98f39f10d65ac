#pragma once

// CStreamFileReader: the platform's random-access file reader over a host
// IPdfStream, so that the parser can load a document from a host's stream.
// The adapter holds one reference on the stream, released with the adapter.

#include <cstddef>
#include <cstdint>

#include "platform/pdf/io/pdfium_file_read.h"

class IPdfStream;

class CStreamFileReader final : public IPdfiumFileRead {
 public:
  // Takes its own reference on `stream` (not null).
  explicit CStreamFileReader(IPdfStream* stream);
  ~CStreamFileReader() override;
  CStreamFileReader(const CStreamFileReader&) = delete;
  CStreamFileReader& operator=(const CStreamFileReader&) = delete;

  IPdfStream* GetStream() const { return stream_; }

  // True when the stream's position equals its size.
  bool IsEOF() override;
  // The stream's position; 0 when the stream cannot tell it.
  int64_t GetPosition() override;
  // Reads at the stream's position through the stream's Read; returns the
  // count read, 0 on failure.
  size_t ReadNextBlock(void* buffer, size_t size) override;
  // The stream's size; 0 when the stream cannot tell it.
  int64_t GetSize() override;
  // Reads exactly `size` bytes at `offset` and puts the stream's position
  // back where it was; false when the seek lands elsewhere or fewer bytes
  // come back.
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override;

 private:
  IPdfStream* stream_;
};

// A reader over `stream`; null for a null stream, and null with the last
// error set to out-of-memory when the adapter cannot be allocated.
CStreamFileReader* NewStreamFileReader(IPdfStream* stream);
