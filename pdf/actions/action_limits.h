#pragma once

// Bounds on what the action and file-specification records walk in
// documents they did not make.

#include <cstddef>

namespace action_limits {

// The most actions one Next chain yields; a chain that goes on is cut
// there (a cycle is cut at the first action met again).
inline constexpr size_t kMaxActionChainLength = 65536;

}  // namespace action_limits
