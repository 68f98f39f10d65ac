/*
 * Moves a blank cell's row, column and format index between a generic record's data and a stream.
 */
#include "writers/office97/xls/biff_blank.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffBlank::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  rw = static_cast<uint16_t>(GetU16(d, 0));
  col = static_cast<uint16_t>(GetU16(d, 2));
  ixfe = static_cast<uint16_t>(GetU16(d, 4));
}

void CBiffBlank::Write(IBinaryStream* stream) {
  // Writes nothing once the id has been changed from that of a blank cell.
  if (!stream || id != kId) return;
  std::vector<uint8_t> body;
  PutU16(body, rw);
  PutU16(body, col);
  PutU16(body, ixfe);
  WriteWithBody(stream, body);
}

}  // namespace xls97
