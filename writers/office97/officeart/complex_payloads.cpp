/*
 * Moves two kinds of property payload between memory and a stream. The hyperlink form stores no
 * count, so its reader needs the length from outside, while the counted form carries its own. The
 * read and write functions do nothing on a null stream.
 */
#include "writers/office97/officeart/complex_payloads.h"

#include <algorithm>

namespace officeart {

namespace {
bool IsZero(const uint8_t (&identifier)[16]) {
  return std::all_of(identifier, identifier + 16, [](uint8_t b) { return b == 0; });
}
}  // namespace

void ReadHyperlinkPayload(CHyperlinkPayload& payload, const Stream& stream, int64_t length) {
  if (!stream) return;
  // A length of 40 leaves 24 for bytes; a length of 10 goes into bytes whole.
  if (length >= 16) {
    stream->Read(payload.identifier, 16);
    length -= 16;
  }
  payload.bytes = ppt97::ReadBytes(*stream, static_cast<int32_t>(length));
}

void WriteHyperlinkPayload(const CHyperlinkPayload& payload, const Stream& stream) {
  if (!stream) return;
  if (!IsZero(payload.identifier)) stream->Write(payload.identifier, 16);
  if (!payload.bytes.empty()) stream->Write(payload.bytes.data(), static_cast<int64_t>(payload.bytes.size()));
}

// Must make the same identifier test as WriteHyperlinkPayload, or size and output differ: 24 bytes
// give 40 with an identifier, 24 without.
uint64_t GetHyperlinkPayloadSize(const CHyperlinkPayload& payload) {
  return (IsZero(payload.identifier) ? 0 : 16) + payload.bytes.size();
}

void ReadCountedPayload(CCountedPayload& payload, const Stream& stream) {
  if (!stream) return;
  stream->Read(payload.identifier, 16);
  stream->Read(&payload.count, 4);
  payload.bytes = ppt97::ReadBytes(*stream, static_cast<int32_t>(payload.count));
}

void WriteCountedPayload(CCountedPayload& payload, const Stream& stream) {
  if (!stream) return;
  payload.count = static_cast<uint32_t>(payload.bytes.size());
  stream->Write(payload.identifier, 16);
  stream->Write(&payload.count, 4);
  if (!payload.bytes.empty()) stream->Write(payload.bytes.data(), static_cast<int64_t>(payload.bytes.size()));
}

}  // namespace officeart
