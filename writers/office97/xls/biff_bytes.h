/*
 * Appends, reads and overwrites little-endian numbers in byte vectors for the record classes.
 * Reads tolerate short data, so a parser can take its fields without checking the size first.
 */
#pragma once

// Little-endian byte helpers of the BIFF8 records.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls97 {

inline void PutU8(std::vector<uint8_t>& out, uint32_t value) { out.push_back(static_cast<uint8_t>(value)); }
inline void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  // Low half first: 0x00020005 becomes 05 00 02 00.
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}
inline void PutBytes(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}
// Zero past the end of `data`.
inline uint32_t GetU8(const std::vector<uint8_t>& data, size_t at) { return at < data.size() ? data[at] : 0; }
// Each byte is checked by itself, so a lone last byte 0x34 reads as 0x0034.
inline uint32_t GetU16(const std::vector<uint8_t>& data, size_t at) { return GetU8(data, at) | GetU8(data, at + 1) << 8; }
inline uint32_t GetU32(const std::vector<uint8_t>& data, size_t at) { return GetU16(data, at) | GetU16(data, at + 2) << 16; }
inline void SetU16At(std::vector<uint8_t>& data, size_t at, uint32_t value) {
  // Leaves the data untouched unless both bytes fit; it never grows the vector.
  if (at + 2 > data.size()) return;
  data[at] = static_cast<uint8_t>(value);
  data[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace xls97
