#pragma once

// Limits of the form layer for hostile field trees.

#include <cstddef>

namespace form_limits {

// Depths 0 to kMaxFieldDepth of the field tree are normalised.
inline constexpr int kMaxFieldDepth = 32;
// Parent chains are followed at most this far.
inline constexpr size_t kMaxParentChain = 64;
// Dissolving nameless nodes appends at most this many kids to one node.
inline constexpr size_t kMaxDissolvedKids = size_t{1} << 16;

}  // namespace form_limits
