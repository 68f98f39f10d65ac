#pragma once

// CFF numbers and byte order: the DICT operand codec (classification,
// decoding, the shortest and the fixed five-byte integer forms) and the
// big-endian readers, byte swaps and byte-reversing copy that the font
// tables are read and written with.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cff {

// The class of the first byte of a DICT token: 0 operator (0..21), 1
// operand (28, 29, 30, 32..254), 2 anything else (22..27, 31, 255).
int ClassifyDictByte(uint8_t b);

// The value of the DICT operand at `p` and its length in bytes. Bytes at
// or past `end` read as zero; a real (first byte 30) is not converted and
// gives 99999, its length running to the first low nibble 15 or to `end`.
// The length never passes `end` (at least 1).
int32_t ParseDictNumber(const uint8_t* p, const uint8_t* end, uint8_t* length);

// The value a real operand decodes to.
inline constexpr int32_t kRealMarker = 99999;

// The shortest DICT encoding of an integer; empty for -2147483648.
std::vector<uint8_t> EncodeDictInteger(int32_t value);
// 29 and the value big-endian: five bytes whatever the value.
std::vector<uint8_t> EncodeDictInteger32(uint32_t value);

uint16_t SwapBytes16(uint16_t value);
uint32_t SwapBytes32(uint32_t value);
// Store the swapped value of the (unaligned) source at the destination
// and return it.
uint16_t SwapBytes16To(void* destination, const void* source);
uint32_t SwapBytes32To(void* destination, const void* source);

uint8_t ReadU8(const uint8_t* p);
uint32_t ReadBigEndian16(const uint8_t* p);
uint32_t ReadBigEndian24(const uint8_t* p);
uint32_t ReadBigEndian32(const uint8_t* p);
// The big-endian value of 1 to 4 bytes.
uint32_t ReadBigEndian(const uint8_t* p, int bytes);

// destination[i] = source[n - 1 - i] for i in 0..n-1.
void ReverseCopy(const uint8_t* source, uint8_t* destination, size_t n);

}  // namespace cff
