/*
 * Converts the list of sheet ids to and from plain 16-bit values. There is no count field: the
 * record's length gives it.
 */
#include "writers/office97/xls/biff_tab_id.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffTabId::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  ids.clear();
  // An odd last byte is left out.
  for (size_t at = 0; at + 2 <= d.size(); at += 2) ids.push_back(static_cast<uint16_t>(GetU16(d, at)));
}

void CBiffTabId::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body;
  for (uint16_t value : ids) PutU16(body, value);
  WriteWithBody(stream, body);
}

}  // namespace xls97
