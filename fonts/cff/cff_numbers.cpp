/*
 * Converts between integers and the byte forms of CFF. In a DICT the first byte of a token decides
 * its class and, except for reals, its length; ParseDictNumber and the encoders share the same
 * ranges and biases, so they have to change together. The fixed-width readers assemble values byte
 * by byte, which makes them independent of host byte order and alignment, but they take no end
 * pointer and the caller must have checked the length.
 */
#include "fonts/cff/cff_numbers.h"

#include <cstring>

namespace cff {

int ClassifyDictByte(uint8_t b) {
  if (b <= 21) return 0;
  if (b == 28 || b == 29 || b == 30 || (b >= 32 && b <= 254)) return 1;
  return 2;
}

int32_t ParseDictNumber(const uint8_t* p, const uint8_t* end, uint8_t* length) {
  auto at = [&](size_t i) -> uint8_t { return p + i < end ? p[i] : 0; };
  const size_t available = end > p ? static_cast<size_t>(end - p) : 0;
  // A truncated operand reports only the bytes present: {28, 1} decodes as 256 with length 2. Even
  // empty input gives 1, so a loop that advances by the length always moves.
  auto fit = [&](size_t n) { return static_cast<uint8_t>(available == 0 ? 1 : (n < available ? n : available)); };
  const uint8_t b0 = at(0);
  int32_t value = 0;
  size_t n = 1;
  if (b0 >= 32 && b0 <= 246) {
    value = b0 - 139;
  } else if (b0 >= 247 && b0 <= 250) {
    // The bias of 108 continues where the one-byte form stops at 107: {247, 0} is 108 and {250,
    // 255} is 1131. The next branch mirrors this for -108 to -1131.
    value = (b0 - 247) * 256 + at(1) + 108;
    n = 2;
  } else if (b0 >= 251 && b0 <= 254) {
    value = -(b0 - 251) * 256 - at(1) - 108;
    n = 2;
  } else if (b0 == 28) {
    // The cast to a signed 16-bit type restores the sign, so FF FE gives -2.
    value = static_cast<int16_t>(static_cast<uint16_t>((at(1) << 8) | at(2)));
    n = 3;
  } else if (b0 == 29) {
    value = static_cast<int32_t>((static_cast<uint32_t>(at(1)) << 24) | (static_cast<uint32_t>(at(2)) << 16) |
                                 (static_cast<uint32_t>(at(3)) << 8) | at(4));
    n = 5;
  } else if (b0 == 30) {
    value = kRealMarker;
    n = 1;
    // Two nibbles per byte, ended by a low nibble of 15: {30, 0x0A, 0x5F} is 0.5 and has length 3.
    while (p + n < end) {
      const uint8_t nibbles = p[n++];
      if ((nibbles & 0x0F) == 0x0F) break;
    }
  }
  *length = fit(n);
  return value;
}

// Tries the forms from shortest to longest. For 1000, w is 892, giving {250, 124}, which decodes
// as 3 * 256 + 124 + 108.
std::vector<uint8_t> EncodeDictInteger(int32_t v) {
  if (v >= -107 && v <= 107) return {static_cast<uint8_t>(v + 139)};
  if (v >= 108 && v <= 1131) {
    const int32_t w = v - 108;
    return {static_cast<uint8_t>(247 + w / 256), static_cast<uint8_t>(w % 256)};
  }
  if (v >= -1131 && v <= -108) {
    const int32_t w = -v - 108;
    return {static_cast<uint8_t>(251 + w / 256), static_cast<uint8_t>(w % 256)};
  }
  if (v >= -32768 && v <= 32767) {
    const uint16_t u = static_cast<uint16_t>(v);
    return {28, static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u & 0xFF)};
  }
  if (v == INT32_MIN) return {};
  return EncodeDictInteger32(static_cast<uint32_t>(v));
}

std::vector<uint8_t> EncodeDictInteger32(uint32_t v) {
  return {29, static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

uint16_t SwapBytes16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint32_t SwapBytes32(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// memcpy allows unaligned addresses, and since the value is read completely before it is stored,
// source and destination may be the same.
uint16_t SwapBytes16To(void* destination, const void* source) {
  uint16_t value;
  std::memcpy(&value, source, sizeof value);
  value = SwapBytes16(value);
  std::memcpy(destination, &value, sizeof value);
  return value;
}

uint32_t SwapBytes32To(void* destination, const void* source) {
  uint32_t value;
  std::memcpy(&value, source, sizeof value);
  value = SwapBytes32(value);
  std::memcpy(destination, &value, sizeof value);
  return value;
}

uint8_t ReadU8(const uint8_t* p) { return p[0]; }
uint32_t ReadBigEndian16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }
uint32_t ReadBigEndian24(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}
uint32_t ReadBigEndian32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t ReadBigEndian(const uint8_t* p, int bytes) {
  switch (bytes) {
    case 1:
      return ReadU8(p);
    case 2:
      return ReadBigEndian16(p);
    case 3:
      return ReadBigEndian24(p);
    // Any count other than 1, 2 or 3 lands here and reads four bytes.
    default:
      return ReadBigEndian32(p);
  }
}

// The ranges must not overlap: reversing in place would read bytes already overwritten.
void ReverseCopy(const uint8_t* source, uint8_t* destination, size_t n) {
  for (size_t i = 0; i < n; ++i) destination[i] = source[n - 1 - i];
}

}  // namespace cff
