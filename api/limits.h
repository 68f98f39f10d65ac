#pragma once

// Limits of the library boundary against hostile input.

namespace api_limits {

// Deepest folder level WalkDirectory enters; a deeper tree fails the walk.
inline constexpr int kMaxWalkDepth = 1024;

// Attempts at making a unique temporary name before giving up.
inline constexpr int kTempNameAttempts = 10;

}  // namespace api_limits
