/*
 * Converts a sheet's globals entry between record data and its fields, including the short name at
 * the end.
 */
#include "writers/office97/xls/biff_bound_sheet.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffBoundSheet::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  lbPlyPos = GetU32(d, 0);
  hsState = static_cast<uint8_t>(GetU8(d, 4));
  dt = static_cast<uint8_t>(GetU8(d, 5));
  stName.cch = static_cast<uint8_t>(GetU8(d, 6));
  stName.fHighByte = static_cast<uint8_t>(GetU8(d, 7) & 1);
  const size_t bytes = size_t{stName.cch} * (stName.fHighByte ? 2 : 1);
  // A name of 6 characters takes 6 bytes, or 12 when fHighByte is set. The end is held to the data
  // that is there, so a cut record is not read past its end.
  if (d.size() >= 8) stName.characters.assign(d.begin() + 8, d.begin() + static_cast<long>(std::min(d.size(), 8 + bytes)));
}

void CBiffBoundSheet::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body;
  PutU32(body, lbPlyPos);
  PutU8(body, hsState);
  PutU8(body, dt);
  PutU8(body, stName.cch);
  PutU8(body, stName.fHighByte);
  PutBytes(body, stName.characters);
  WriteWithBody(stream, body);
}

}  // namespace xls97
