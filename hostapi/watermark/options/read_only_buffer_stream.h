#pragma once

// CReadOnlyBufferStream: a read-only IPdfStream over a byte vector it owns
// (a form source's in-memory copy of a PDF file). Seeks are clamped to the
// data; writes and size changes are refused.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CReadOnlyBufferStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit CReadOnlyBufferStream(std::vector<uint8_t> data) : data_(std::move(data)) {}

  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(data_.size()); }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override;
  // Origin 2 counts from the end, 1 from the position, any other from 0;
  // the target is clamped to 0 .. size. Answers the new position.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void*, uint64_t) override { return 0; }

  const std::vector<uint8_t>& Data() const { return data_; }

 private:
  ~CReadOnlyBufferStream() override = default;

  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};
