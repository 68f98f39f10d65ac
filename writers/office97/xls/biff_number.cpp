/*
 * Converts a number cell between its 14 data bytes and typed fields, moving the double as a 64-bit
 * pattern in two 32-bit halves.
 */
#include "writers/office97/xls/biff_number.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffNumber::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  rw = static_cast<uint16_t>(GetU16(d, 0));
  col = static_cast<uint16_t>(GetU16(d, 2));
  ixfe = static_cast<uint16_t>(GetU16(d, 4));
  // The low half comes first: 1.0 is stored as 0x00000000, then 0x3FF00000. memcpy keeps the exact
  // bits, which a numeric cast would not.
  const uint64_t bits = uint64_t{GetU32(d, 6)} | uint64_t{GetU32(d, 10)} << 32;
  std::memcpy(&num, &bits, sizeof num);
}

void CBiffNumber::Write(IBinaryStream* stream) {
  if (!stream || id != kId) return;
  std::vector<uint8_t> body;
  PutU16(body, rw);
  PutU16(body, col);
  PutU16(body, ixfe);
  uint64_t bits = 0;
  std::memcpy(&bits, &num, sizeof bits);
  PutU32(body, static_cast<uint32_t>(bits));
  PutU32(body, static_cast<uint32_t>(bits >> 32));
  WriteWithBody(stream, body);
}

}  // namespace xls97
