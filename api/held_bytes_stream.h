#pragma once

// CHeldBytesStream: an IBinaryStream that reads a file's bytes held in
// memory instead of written to disk (a picture a page exporter encoded),
// for a reader that may take the bytes over instead of copying them.
// Read only: writes are refused.

#include <cstdint>
#include <utility>
#include <vector>

#include "api/binary_stream.h"

class CHeldBytesStream final : public IBinaryStream {
 public:
  explicit CHeldBytesStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override { delete this; }
  bool IsEnd() override { return position_ >= static_cast<int64_t>(bytes_.size()); }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  int64_t Read(void* buffer, int64_t count) override;
  // From the start, the end or the position (BinaryStreamOrigin); a target
  // before the start or past the end leaves the position and answers -1.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Tell() override { return position_; }
  bool Flush() override { return true; }

  // The bytes, moved out: the stream is empty afterwards.
  std::vector<uint8_t> TakeBytes();

 private:
  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
};
