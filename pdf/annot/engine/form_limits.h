#pragma once

// Limits of the form layer for hostile field trees.

#include <cstddef>
#include <cstdint>

namespace form_limits {

// Depths 0 to kMaxFieldDepth of the field tree are normalised.
inline constexpr int kMaxFieldDepth = 32;
// Parent chains are followed at most this far.
inline constexpr size_t kMaxParentChain = 64;
// Dissolving nameless nodes appends at most this many kids to one node.
inline constexpr size_t kMaxDissolvedKids = size_t{1} << 16;

}  // namespace form_limits

namespace sig_limits {

// Cross-reference sections followed back from the newest one.
inline constexpr size_t kMaxRevisions = 4096;
// A revision's trailer Size is read only within this bound.
inline constexpr int32_t kMaxTrailerSize = 1048576;
// Nesting followed below a page's Contents or Resources.
inline constexpr int kMaxTreeDepth = 256;
// The longest Contents placeholder a signature value is made with.
inline constexpr uint64_t kMaxSignatureContents = uint64_t{1} << 20;

}  // namespace sig_limits
