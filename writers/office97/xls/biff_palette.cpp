/*
 * Reads as many colours as a stored palette really holds and writes a table of fixed length.
 */
#include "writers/office97/xls/biff_palette.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffPalette::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  ccv = static_cast<uint16_t>(GetU16(d, 0));
  colors.clear();
  for (size_t i = 0; i < ccv && 2 + 4 * i + 4 <= d.size(); ++i) colors.push_back(GetU32(d, 2 + 4 * i));
}

void CBiffPalette::Write(IBinaryStream* stream) {
  if (!stream || colors.empty()) return;
  std::vector<uint32_t> padded = colors;
  // Fills up with 0 or cuts to 56 in a copy, leaving colors unchanged: 3 colours go out with 53
  // zeros, in 2 + 4 * 56 = 226 data bytes.
  padded.resize(56, 0);
  std::vector<uint8_t> body;
  PutU16(body, 56);
  for (uint32_t value : padded) PutU32(body, value);
  WriteWithBody(stream, body);
}

}  // namespace xls97
