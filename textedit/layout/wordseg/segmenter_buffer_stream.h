#pragma once

// CSegmenterBufferStream: a segmenter stream over a caller's bytes, which
// must outlive it. Close destroys the object, so it is made on the heap.

#include <cstdint>

#include "textedit/layout/wordseg/read_only_segmenter_stream.h"

namespace textedit {

class CSegmenterBufferStream final : public CReadOnlySegmenterStream {
 public:
  // Position 0; null when memory runs out.
  static CSegmenterBufferStream* Make(const void* data, uint64_t size);

  bool IsOpen() override { return data_ != nullptr; }
  // The offset (origin 0), offset + position (1) or size - offset (2: an
  // offset counts back from the end); a result at or beyond the size is
  // the size. A result before the start or another origin fails (-1,
  // nothing moves).
  int64_t Seek(int64_t offset, int origin) override;
  size_t Read(void* buffer, size_t length) override;
  char* Gets(char* buffer, int size) override;
  // Destroys the object; true.
  bool Close() override;

  uint64_t Position() const { return position_; }

 private:
  CSegmenterBufferStream(const void* data, uint64_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  ~CSegmenterBufferStream() override = default;

  uint64_t position_ = 0;
  const unsigned char* data_;
  uint64_t size_;
};

}  // namespace textedit
