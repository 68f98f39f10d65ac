#pragma once

// CJoinedStreamReader: the platform's file reader over two host streams
// read as one file, the first (the loaded file) followed by the second (the
// updates collected since). Both sizes are cached and asked again only by
// Refresh. The reader holds a reference on each stream.

#include <cstddef>
#include <cstdint>

#include "platform/pdf/io/pdfium_file_read.h"

class IPdfStream;

class CJoinedStreamReader final : public IPdfiumFileRead {
 public:
  // Takes a reference on both streams (not null); caches their sizes and
  // starts at the first stream's position.
  CJoinedStreamReader(IPdfStream* first, IPdfStream* second);
  ~CJoinedStreamReader() override;
  CJoinedStreamReader(const CJoinedStreamReader&) = delete;
  CJoinedStreamReader& operator=(const CJoinedStreamReader&) = delete;

  // Caches the sizes again: the first from `first` (the reader's own first
  // stream when null), the second from the second stream. False (nothing
  // stored) when either size is negative.
  bool Refresh(IPdfStream* first);
  int64_t GetFirstSize() const { return firstSize_; }
  int64_t GetSecondSize() const { return secondSize_; }

  bool IsEOF() override { return position_ >= GetSize(); }
  int64_t GetPosition() override { return position_; }
  size_t ReadNextBlock(void* buffer, size_t size) override;
  int64_t GetSize() override { return firstSize_ + secondSize_; }
  // Exactly `size` bytes at `offset`; false when the range leaves the file
  // or a stream delivers less.
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override;

 private:
  // Reads up to `size` bytes at `offset` from `stream`; the count read.
  static size_t ReadAt(IPdfStream* stream, int64_t offset, uint8_t* buffer, size_t size);

  IPdfStream* first_;
  IPdfStream* second_;
  int64_t firstSize_ = 0;
  int64_t secondSize_ = 0;
};
