#pragma once

// Limits of the compound-file kit for files of any origin.

#include <cstdint>

namespace cfb {

// Largest compound file that is opened or written (2 GiB).
inline constexpr int64_t kMaxFileBytes = int64_t{1} << 31;
// Largest stream that is read or grown by writes (1 GiB).
inline constexpr int64_t kMaxStreamBytes = int64_t{1} << 30;
// Longest entry name in UTF-16 units (the field holds 32 with the terminator).
inline constexpr size_t kMaxNameUnits = 31;

}  // namespace cfb
