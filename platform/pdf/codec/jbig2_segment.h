#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The fields of a JBIG2 segment header (ITU-T T.88 7.2).
struct CJbig2Segment {
  uint32_t number = 0;
  uint32_t type = 0;                  // 6 bits written
  uint32_t deferred_non_retain = 0;   // 1 bit written
  uint32_t retain_bits = 0;           // 5 bits written
  std::vector<uint32_t> referred_to;  // numbers of the segments referred to
  uint32_t page = 0;                  // page association
  uint32_t data_length = 0;
};

// Writes `value` big-endian, as every multi-byte JBIG2 field; returns dest + 4.
uint8_t* PutJbig2Uint32(uint8_t* dest, uint32_t value);
// Reads a big-endian 32-bit field at `p`.
uint32_t ReadJbig2Uint32(const uint8_t* p);

// Bytes WriteJbig2SegmentHeader writes for `segment`: 11 for a segment of
// a page up to 255 that refers to no other segment.
size_t Jbig2SegmentHeaderSize(const CJbig2Segment& segment);

// Writes the header, big-endian, into `dest` (Jbig2SegmentHeaderSize bytes):
// number; flags (type | 0x40 for a 4-byte page | 0x80 deferred non-retain);
// referred-to count and retain bits (the long count form above four
// segments); the referred-to numbers in 1, 2 or 4 bytes by this segment's
// number; the page in 1 or 4 bytes; the data length.
void WriteJbig2SegmentHeader(const CJbig2Segment& segment, uint8_t* dest);

// Reads a segment header from the start of `data`. Returns the header's size,
// or 0 when the bytes end inside it or its referred-to count is malformed.
size_t ReadJbig2SegmentHeader(const uint8_t* data, size_t size, CJbig2Segment* segment);
