/*
 * Converts integers of 1, 2 or 4 bytes to and from little-endian stream bytes, independent of the
 * machine's byte order. The typed helpers all go through one shared read and one shared write
 * routine.
 */
#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

namespace {

uint32_t ReadLittle(IBinaryStream& stream, int size) {
  // Zeroed first, so bytes a short read does not deliver count as 0.
  uint8_t bytes[4] = {};
  stream.Read(bytes, size);
  uint32_t value = 0;
  // Starts at the highest byte: 34 12 becomes 0x12, then 0x1234.
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

void WriteLittle(IBinaryStream& stream, uint32_t value, int size) {
  uint8_t bytes[4];
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  stream.Write(bytes, size);
}

}  // namespace

uint8_t ReadU8(IBinaryStream& stream) { return static_cast<uint8_t>(ReadLittle(stream, 1)); }
uint16_t ReadU16(IBinaryStream& stream) { return static_cast<uint16_t>(ReadLittle(stream, 2)); }
uint32_t ReadU32(IBinaryStream& stream) { return ReadLittle(stream, 4); }
void WriteU8(IBinaryStream& stream, uint8_t value) { WriteLittle(stream, value, 1); }
void WriteU16(IBinaryStream& stream, uint16_t value) { WriteLittle(stream, value, 2); }
void WriteU32(IBinaryStream& stream, uint32_t value) { WriteLittle(stream, value, 4); }

void WriteBytes(IBinaryStream& stream, const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Overwrites a value written earlier, such as a count or length known only afterwards, and returns
// to the old position so that writing can go on.
void PatchAt(IBinaryStream& stream, int64_t at, uint32_t value, int size) {
  const int64_t back = stream.Tell();
  stream.Seek(at, kBinarySeekStart);
  WriteLittle(stream, value, size);
  stream.Seek(back, kBinarySeekStart);
}

}  // namespace doc97
