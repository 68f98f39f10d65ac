/*
 * Carries a format's data through as raw bytes.
 */
#include "writers/office97/xls/biff_xf.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffXf::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  bytes = d;
  bytes.resize(20, 0);
}

void CBiffXf::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body = bytes;
  // Pads or cuts again because bytes is public and its size may have changed since ParseFrom.
  body.resize(20, 0);
  WriteWithBody(stream, body);
}

}  // namespace xls97
