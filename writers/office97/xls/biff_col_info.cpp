/*
 * Converts a column range's width and format between record data and fields.
 */
#include "writers/office97/xls/biff_col_info.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffColInfo::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  colFirst = static_cast<uint16_t>(GetU16(d, 0));
  colLast = static_cast<uint16_t>(GetU16(d, 2));
  coldx = static_cast<uint16_t>(GetU16(d, 4));
  ixfe = static_cast<uint16_t>(GetU16(d, 6));
  flags = static_cast<uint16_t>(GetU16(d, 8));
}

void CBiffColInfo::Write(IBinaryStream* stream) {
  if (!stream || id != kId) return;
  std::vector<uint8_t> body;
  // The list order is the stored order, 12 bytes in all. ParseFrom does not set `reserved`, so it
  // goes out as 0 unless a caller sets it.
  for (uint16_t value : {colFirst, colLast, coldx, ixfe, flags, reserved}) PutU16(body, value);
  WriteWithBody(stream, body);
}

}  // namespace xls97
