/*
 * Converts a row record between its 16 data bytes and typed fields; Write emits them in file order
 * behind the 4-byte header.
 */
#include "writers/office97/xls/biff_row.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffRow::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  rw = static_cast<uint16_t>(GetU16(d, 0));
  colMic = static_cast<uint16_t>(GetU16(d, 2));
  colMac = static_cast<uint16_t>(GetU16(d, 4));
  miyRw = static_cast<uint16_t>(GetU16(d, 6));
  // Bytes 8 to 11 are skipped: reserved and unused keep their own values, 0 in a new object, and
  // Write puts them back in that place so flags stays at byte 12.
  flags = static_cast<uint8_t>(GetU8(d, 12));
  flagsHigh = static_cast<uint8_t>(GetU8(d, 13));
  ixfeAndFlags = static_cast<uint16_t>(GetU16(d, 14));
}

void CBiffRow::Write(IBinaryStream* stream) {
  if (!stream || id != kId) return;
  std::vector<uint8_t> body;
  for (uint16_t value : {rw, colMic, colMac, miyRw, reserved, unused}) PutU16(body, value);
  PutU8(body, flags);
  PutU8(body, flagsHigh);
  PutU16(body, ixfeAndFlags);
  WriteWithBody(stream, body);
}

}  // namespace xls97
