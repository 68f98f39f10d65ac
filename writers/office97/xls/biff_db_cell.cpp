/*
 * Converts a row block's offsets between record data and a 32-bit value with a list of 16-bit
 * ones.
 */
#include "writers/office97/xls/biff_db_cell.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffDbCell::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  dbRtrw = GetU32(d, 0);
  rgdb.clear();
  // The list runs to the end of the data; an odd last byte is ignored.
  for (size_t at = 4; at + 2 <= d.size(); at += 2) rgdb.push_back(static_cast<uint16_t>(GetU16(d, at)));
}

void CBiffDbCell::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body;
  PutU32(body, dbRtrw);
  for (uint16_t value : rgdb) PutU16(body, value);
  WriteWithBody(stream, body);
}

}  // namespace xls97
