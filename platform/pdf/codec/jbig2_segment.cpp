#include "platform/pdf/codec/jbig2_segment.h"

namespace {

// Referred-to numbers take as many bytes as this segment's own number needs.
size_t ReferenceSize(uint32_t number) { return number <= 256 ? 1 : number <= 65536 ? 2 : 4; }

// The short form holds up to four referred-to segments in the count byte;
// more need a 4-byte count and one retain bit per segment.
size_t CountFieldSize(size_t referred) { return referred <= 4 ? 1 : 4 + (referred + 1 + 7) / 8; }

}  // namespace

uint32_t ReadJbig2Uint32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint8_t* PutJbig2Uint32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
  return p + 4;
}

size_t Jbig2SegmentHeaderSize(const CJbig2Segment& s) {
  return 4 + 1 + CountFieldSize(s.referred_to.size()) + s.referred_to.size() * ReferenceSize(s.number) +
         (s.page > 255 ? 4 : 1) + 4;
}

void WriteJbig2SegmentHeader(const CJbig2Segment& s, uint8_t* dest) {
  uint8_t* p = PutJbig2Uint32(dest, s.number);
  *p++ = static_cast<uint8_t>((s.type & 0x3F) | (s.page > 255 ? 0x40 : 0) |
                              (s.deferred_non_retain ? 0x80 : 0));
  const size_t referred = s.referred_to.size();
  if (referred <= 4) {
    *p++ = static_cast<uint8_t>((s.retain_bits & 0x1F) | (referred << 5));
  } else {
    p = PutJbig2Uint32(p, static_cast<uint32_t>(referred) | 0xE0000000u);
    // Retain bits: bit 0 for this segment, then one per referred-to segment.
    const size_t bytes = (referred + 1 + 7) / 8;
    for (size_t i = 0; i < bytes; ++i) p[i] = 0;
    p[0] = static_cast<uint8_t>(s.retain_bits & 1);
    p += bytes;
  }
  const size_t ref_size = ReferenceSize(s.number);
  for (uint32_t r : s.referred_to) {
    for (size_t i = ref_size; i-- > 0;) *p++ = static_cast<uint8_t>(r >> (8 * i));
  }
  if (s.page > 255) {
    p = PutJbig2Uint32(p, s.page);
  } else {
    *p++ = static_cast<uint8_t>(s.page);
  }
  PutJbig2Uint32(p, s.data_length);
}

size_t ReadJbig2SegmentHeader(const uint8_t* data, size_t size, CJbig2Segment* s) {
  if (!data || !s || size < 6) return 0;
  *s = CJbig2Segment();
  s->number = ReadJbig2Uint32(data);
  const uint8_t flags = data[4];
  s->type = flags & 0x3F;
  s->deferred_non_retain = (flags & 0x80) ? 1 : 0;
  size_t at = 5;
  uint64_t referred = data[at] >> 5;
  if (referred == 7) {
    if (size < at + 4) return 0;
    referred = ReadJbig2Uint32(data + at) & 0x1FFFFFFF;
    at += 4;
    const uint64_t retain_bytes = (referred + 1 + 7) / 8;
    if (retain_bytes > size - at) return 0;
    s->retain_bits = data[at] & 1;
    at += static_cast<size_t>(retain_bytes);
  } else if (referred > 4) {
    return 0;
  } else {
    s->retain_bits = data[at] & 0x1F;
    ++at;
  }
  const size_t ref_size = ReferenceSize(s->number);
  if (referred > (size - at) / ref_size) return 0;
  s->referred_to.reserve(static_cast<size_t>(referred));
  for (uint64_t i = 0; i < referred; ++i, at += ref_size) {
    uint32_t r = 0;
    for (size_t b = 0; b < ref_size; ++b) r = r << 8 | data[at + b];
    s->referred_to.push_back(r);
  }
  const size_t page_size = (flags & 0x40) ? 4 : 1;
  if (size - at < page_size + 4) return 0;
  s->page = page_size == 4 ? ReadJbig2Uint32(data + at) : data[at];
  at += page_size;
  s->data_length = ReadJbig2Uint32(data + at);
  return at + 4;
}
