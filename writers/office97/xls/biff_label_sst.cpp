/*
 * Converts a cell that shows a shared string between record data and its position, format and
 * string index.
 */
#include "writers/office97/xls/biff_label_sst.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffLabelSst::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  rw = static_cast<uint16_t>(GetU16(d, 0));
  col = static_cast<uint16_t>(GetU16(d, 2));
  ixfe = static_cast<uint16_t>(GetU16(d, 4));
  // The string index is 32 bits wide, unlike the three fields before it, and ends the 10-byte
  // body.
  isst = GetU32(d, 6);
}

void CBiffLabelSst::Write(IBinaryStream* stream) {
  if (!stream || id != kId) return;
  std::vector<uint8_t> body;
  PutU16(body, rw);
  PutU16(body, col);
  PutU16(body, ixfe);
  PutU32(body, isst);
  WriteWithBody(stream, body);
}

}  // namespace xls97
