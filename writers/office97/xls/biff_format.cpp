/*
 * Converts a number format between record data and its index and format string.
 */
#include "writers/office97/xls/biff_format.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffFormat::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  ifmt = static_cast<uint16_t>(GetU16(d, 0));
  // The count takes two bytes here, not one as in a font name, so the flag is at 4 and the
  // characters start at 5.
  stFormat.cch = static_cast<uint16_t>(GetU16(d, 2));
  stFormat.fHighByte = static_cast<uint8_t>(GetU8(d, 4) & 1);
  const size_t bytes = size_t{stFormat.cch} * (stFormat.fHighByte ? 2 : 1);
  // Stops at the end of the data when the count promises more.
  if (d.size() >= 5) stFormat.characters.assign(d.begin() + 5, d.begin() + static_cast<long>(std::min(d.size(), 5 + bytes)));
}

void CBiffFormat::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body;
  PutU16(body, ifmt);
  PutU16(body, stFormat.cch);
  PutU8(body, stFormat.fHighByte);
  PutBytes(body, stFormat.characters);
  WriteWithBody(stream, body);
}

}  // namespace xls97
