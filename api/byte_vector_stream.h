#pragma once

// CByteVectorStream: an IBinaryStream over a growable byte vector, the
// record buffer of the Office 97 writers. It grows in whole 4096-byte steps
// of zero bytes; its size includes those bytes, while the bytes written run
// from the start to the position (ReadWrittenBytes).

#include <cstdint>
#include <vector>

#include "api/binary_stream.h"

class CByteVectorStream final : public IBinaryStream {
 public:
  // A copy of `bytes`, position 0.
  explicit CByteVectorStream(const std::vector<uint8_t>& bytes);
  // `size` zero bytes, position 0.
  explicit CByteVectorStream(uint32_t size);

  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override { delete this; }
  bool IsEnd() override;
  int64_t GetSize() override;
  // Copies up to `count` bytes; with a null buffer or nothing to read,
  // answers the count that could be read without moving.
  int64_t Read(void* buffer, int64_t count) override;
  // Origin 1 counts from the end (size + offset). A target below 0 or at or
  // beyond the size is refused: the position stays and the answer is 0.
  int64_t Seek(int64_t offset, int32_t origin) override;
  // Writes at the position, growing first; 0 for a null buffer, a count
  // below 1 or a write whose end could not be represented.
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Tell() override { return position_; }
  bool Flush() override { return true; }

  // The bytes from the start up to the position.
  std::vector<uint8_t> WrittenBytes() const;

 private:
  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
};

// The bytes written to `stream` so far (start to Tell), as a new vector.
std::vector<uint8_t> ReadWrittenBytes(const CByteVectorStream& stream);
