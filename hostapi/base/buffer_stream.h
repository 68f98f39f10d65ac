#pragma once

// CBufferStream: a readable and writable IPdfStream over a growable byte
// vector, which it deletes with itself when it owns it. Writes past the end
// grow the vector; the end of the data is a valid position.

#include <cstdint>
#include <vector>

#include "hostapi/base/in_memory_stream.h"

class CBufferStream final : public CInMemoryStream {
 public:
  // `buffer` must not be null.
  CBufferStream(std::vector<uint8_t>* buffer, bool owns) : buffer_(buffer), owns_(owns) {}

  bool IsWritable() override;
  int64_t GetSize() override;
  uint64_t Read(void* buffer, uint64_t count) override;
  // -1 (position unchanged) for a target outside 0 .. size; origin 2 counts
  // the offset back from the end.
  int64_t Seek(int64_t offset, int32_t origin) override;
  uint64_t Write(const void* buffer, uint64_t count) override;

  const std::vector<uint8_t>& Data() const { return *buffer_; }

 private:
  ~CBufferStream() override;

  std::vector<uint8_t>* buffer_;
  bool owns_;
};

// A new stream over `buffer`; null for a null buffer, and null with
// 0x8007000e when it cannot be allocated (an owned buffer is then deleted).
CBufferStream* NewBufferStream(std::vector<uint8_t>* buffer, bool owns);
