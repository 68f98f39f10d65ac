/*
 * Converts a sheet's used range between record data and its row and column bounds.
 */
#include "writers/office97/xls/biff_dimensions.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffDimensions::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  rwMic = GetU32(d, 0);
  // The upper bounds lie one past the last cell: A1:C10 is stored as rows 0 and 10, columns 0 and
  // 3.
  rwMac = GetU32(d, 4);
  colMic = static_cast<uint16_t>(GetU16(d, 8));
  colMac = static_cast<uint16_t>(GetU16(d, 10));
  reserved = static_cast<uint16_t>(GetU16(d, 12));
}

void CBiffDimensions::Write(IBinaryStream* stream) {
  if (!stream || id != kId) return;
  std::vector<uint8_t> body;
  PutU32(body, rwMic);
  PutU32(body, rwMac);
  PutU16(body, colMic);
  PutU16(body, colMac);
  PutU16(body, reserved);
  WriteWithBody(stream, body);
}

}  // namespace xls97
