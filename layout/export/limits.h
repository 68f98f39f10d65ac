#pragma once

// Limits of page and sheet export against hostile pages.

#include <cstddef>
#include <cstdint>

// The largest group index that gets a group box; elements of higher
// indexes are exported ungrouped.
inline constexpr int32_t kMaxExportGroupIndex = 65535;
// The most spaces written for one gap between words (word runs, sheet
// text boxes and cells, Pages space runs).
inline constexpr int32_t kMaxGapSpaces = 1024;
// The most lines of one page's top or bottom row that the running-line
// search keeps, and the most pages it looks at; a document with more pages
// keeps its running lines in the body.
inline constexpr size_t kMaxRunningRowLines = 8;
inline constexpr size_t kMaxRunningLinePages = 20000;
