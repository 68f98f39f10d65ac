#pragma once

#include <cstddef>
#include <cstdint>

// Limits of the text utilities' arrays, which hold per-glyph and per-bin
// data of hostile pages.
namespace textutil {

// Most entries a GrowableArray holds: counts and capacities are 32-bit
// signed values in the records that use them.
inline constexpr size_t kMaxArrayEntries = INT32_MAX;

}  // namespace textutil
