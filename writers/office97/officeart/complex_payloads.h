#pragma once

// The two complex property payloads that start with a 16-byte identifier:
// the hyperlink value (identifier and bytes) and the counted payload of
// property 0x700 (identifier, 32-bit count, bytes).

#include <cstdint>
#include <vector>

#include "writers/office97/officeart/record_framework.h"

namespace officeart {

struct CHyperlinkPayload {
  uint8_t identifier[16] = {};
  std::vector<uint8_t> bytes;
};

struct CCountedPayload {
  uint8_t identifier[16] = {};
  uint32_t count = 0;
  std::vector<uint8_t> bytes;
};

// A complex value of `length` bytes: the identifier when at least 16 bytes
// long (else it keeps its value), the rest as bytes.
void ReadHyperlinkPayload(CHyperlinkPayload& payload, const Stream& stream, int64_t length);
// The identifier unless all zero, then the bytes.
void WriteHyperlinkPayload(const CHyperlinkPayload& payload, const Stream& stream);
uint64_t GetHyperlinkPayloadSize(const CHyperlinkPayload& payload);

void ReadCountedPayload(CCountedPayload& payload, const Stream& stream);
// count becomes the number of bytes.
void WriteCountedPayload(CCountedPayload& payload, const Stream& stream);

}  // namespace officeart
