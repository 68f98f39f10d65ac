#pragma once

// Limits on what the option objects take from hosts.

#include <cstdint>

// The largest PDF file a form source copies into memory.
inline constexpr int64_t kMaxFormSourceFileBytes = int64_t{1} << 30;
