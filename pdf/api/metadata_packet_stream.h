#pragma once

// CMetadataPacketStream: a read-only host stream over a copy of an XMP
// packet, as the document information hands the metadata out.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CMetadataPacketStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit CMetadataPacketStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override;
  // Positions from 0 to the size; -1 (the position unchanged) outside.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return position_; }
  // Refused: all bits set.
  uint64_t Write(const void*, uint64_t) override { return ~uint64_t{0}; }

 private:
  ~CMetadataPacketStream() override = default;

  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
};
