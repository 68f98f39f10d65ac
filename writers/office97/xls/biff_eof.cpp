/*
 * Writes the record that closes a substream; there are no fields to parse.
 */
#include "writers/office97/xls/biff_eof.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffEof::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  (void)d;
}

void CBiffEof::Write(IBinaryStream* stream) {
  if (!stream) return;
  // The empty body leaves a record of header only.
  WriteWithBody(stream, {});
}

}  // namespace xls97
