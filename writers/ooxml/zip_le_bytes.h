#pragma once

// The little-endian fields of zip structures (headers, extra fields),
// appended to the bytes being built: the low 16 or 32 bits of the value.

#include <cstdint>
#include <vector>

namespace minizpp {

inline void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLe32(std::vector<uint8_t>& out, uint64_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace minizpp
