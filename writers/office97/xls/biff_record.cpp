/*
 * Reads and writes records as a little-endian header followed by data. Read and Write carry a
 * generic record through unchanged, while typed records build a body and pass it to WriteWithBody.
 */
#include "writers/office97/xls/biff_record.h"

namespace xls97 {

bool CBiffRecord::Read(IBinaryStream* stream) {
  if (!stream || stream->IsEnd()) return false;
  uint8_t header[4] = {};
  if (stream->Read(header, 4) != 4) return false;
  id = static_cast<uint16_t>(header[0] | header[1] << 8);
  length = static_cast<uint16_t>(header[2] | header[3] << 8);
  data.assign(length, 0);
  // length is 16 bits, so a damaged header asks for at most 65535 bytes. The count read is not
  // checked; data is already zero-filled.
  if (length) stream->Read(data.data(), length);
  return true;
}

void CBiffRecord::Write(IBinaryStream* stream) {
  if (!stream) return;
  // The stored length is written, not data.size(), so code that changes data must update length
  // too.
  const uint8_t header[4] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(length),
                             static_cast<uint8_t>(length >> 8)};
  stream->Write(header, 4);
  if (!data.empty()) stream->Write(data.data(), static_cast<int64_t>(data.size()));
}

void CBiffRecord::WriteWithBody(IBinaryStream* stream, const std::vector<uint8_t>& body) {
  if (!stream) return;
  // Also updates the member, so length matches the last body written.
  length = static_cast<uint16_t>(body.size());
  std::vector<uint8_t> bytes;
  bytes.reserve(body.size() + 4);
  bytes.push_back(static_cast<uint8_t>(id));
  bytes.push_back(static_cast<uint8_t>(id >> 8));
  bytes.push_back(static_cast<uint8_t>(length));
  bytes.push_back(static_cast<uint8_t>(length >> 8));
  bytes.insert(bytes.end(), body.begin(), body.end());
  stream->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace xls97
