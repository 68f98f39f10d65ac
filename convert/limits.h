#pragma once

// Limits of the conversion driver against hostile host input.

#include <cstdint>

// Entries a page list may hold (SetPageList refuses longer lists as a bad
// argument); keeps the copy and the step total (twice the count) in range.
inline constexpr uint64_t kMaxPageListEntries = 1u << 24;
