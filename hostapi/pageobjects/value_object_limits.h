#pragma once

// Limits on what the page-object layer reads from host objects: a host's
// counts are checked against these before anything is copied.

#include <cstdint>

namespace value_object_limits {

// Points of a host path.
inline constexpr int32_t kMaxHostPathPoints = 1 << 20;
// Dash lengths of a host graph state (more than any renderer honours).
inline constexpr int32_t kMaxHostDashCount = 1024;

}  // namespace value_object_limits

namespace value_object_limits {

// Indices read from a host's list of characters to remove; a list that
// keeps answering is read no further.
inline constexpr int32_t kMaxHostCharIndices = 1 << 20;

}  // namespace value_object_limits
