#pragma once

// CMemoryStream: a read-only IPdfStream over the decoded data of one PDF
// stream object, decoded once when the object is made.

#include <cstdint>
#include <vector>

#include "hostapi/base/in_memory_stream.h"

class CPdfiumStream;

class CMemoryStream final : public CInMemoryStream {
 public:
  explicit CMemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}

  // False: the stream cannot be written.
  bool IsWritable() override;
  int64_t GetSize() override;
  uint64_t Read(void* buffer, uint64_t count) override;
  // Origin 0 takes 0 <= offset < size (else 0x80131501, position kept);
  // origin 1 moves and clamps into 0 .. size - 1; origin 2 moves back from
  // the position by `offset` when that stays inside the data (else
  // 0x80131501). The position after the call.
  int64_t Seek(int64_t offset, int32_t origin) override;
  // Unsupported: 0 with 0x80131515.
  uint64_t Write(const void* buffer, uint64_t count) override;

 private:
  ~CMemoryStream() override = default;

  std::vector<uint8_t> data_;
};

// A new stream over the decoded data of `stream`; null with 0x80070057 for
// a null stream, 0x80131501 when its data cannot be decoded (or is larger
// than the library's limit), 0x8007000e when memory runs out.
CMemoryStream* NewMemoryStream(const CPdfiumStream* stream);
