#pragma once

// Limits of page and sheet export against hostile pages.

#include <cstdint>

// The largest group index that gets a group box; elements of higher
// indexes are exported ungrouped.
inline constexpr int32_t kMaxExportGroupIndex = 65535;
// The most spaces written for one gap between words (word runs, sheet
// text boxes and cells, Pages space runs).
inline constexpr int32_t kMaxGapSpaces = 1024;
