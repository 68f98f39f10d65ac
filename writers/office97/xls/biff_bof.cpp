/*
 * Reads a BOF record with its header in one step and keeps the data as raw bytes, from which
 * single fields are taken or patched.
 */
#include "writers/office97/xls/biff_bof.h"

#include <vector>

namespace xls97 {

bool CBiffBof::Read(IBinaryStream* stream) {
  if (!stream) return false;
  uint8_t raw[20] = {};
  // Checked before any member is set, so a short read leaves the record as it was.
  if (stream->Read(raw, 20) != 20) return false;
  id = static_cast<uint16_t>(raw[0] | raw[1] << 8);
  length = static_cast<uint16_t>(raw[2] | raw[3] << 8);
  for (size_t i = 0; i < 16; ++i) bytes[i] = raw[4 + i];
  return true;
}

void CBiffBof::Write(IBinaryStream* stream) {
  WriteWithBody(stream, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

uint32_t CBiffBof::Bfh() const {
  return uint32_t{bytes[8]} | uint32_t{bytes[9]} << 8 | uint32_t{bytes[10]} << 16 | uint32_t{bytes[11]} << 24;
}

void CBiffBof::SetBfh(uint32_t value) {
  // Low byte first, matching Bfh: 0x08 puts 8 in bytes[8] and zeros in the next three.
  for (size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace xls97
