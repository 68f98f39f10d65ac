/*
 * Converts a merged-cells record between its data bytes and a list of ranges. ParseFrom reads the
 * count and the ranges from a generic record; Write packs them again behind a header made by
 * WriteWithBody.
 */
#include "writers/office97/xls/biff_merge_cells.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffMergeCells::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  cmcs = static_cast<uint16_t>(GetU16(d, 0));
  ranges.clear();
  // Ends at the count or at the last whole range: with cmcs 3 and 20 data bytes, two ranges
  // (ending at 10 and 18) are kept.
  for (size_t i = 0; i < cmcs && 2 + 8 * i + 8 <= d.size(); ++i) {
    const size_t at = 2 + 8 * i;
    ranges.push_back({static_cast<uint16_t>(GetU16(d, at)), static_cast<uint16_t>(GetU16(d, at + 2)),
                      static_cast<uint16_t>(GetU16(d, at + 4)), static_cast<uint16_t>(GetU16(d, at + 6))});
  }
}

void CBiffMergeCells::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body;
  // The count goes out as it stands, so code that changes ranges must set cmcs too.
  PutU16(body, cmcs);
  for (const Ref8& range : ranges) {
    PutU16(body, range.rwFirst);
    PutU16(body, range.rwLast);
    PutU16(body, range.colFirst);
    PutU16(body, range.colLast);
  }
  WriteWithBody(stream, body);
}

}  // namespace xls97
