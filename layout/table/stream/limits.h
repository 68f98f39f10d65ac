#pragma once

// Limits of the text-table stage against hostile pages: past them a page
// keeps its text as it is.

#include <cstddef>

namespace stream_limits {

// Text pieces (raw lines) and framed lines a page may hold for the stage
// to read them.
inline constexpr size_t kMaxPieces = 20000;
inline constexpr size_t kMaxFramedLines = 2000;

// Row and column edges of one table read from the text (as for the table
// grids of capture).
inline constexpr size_t kMaxEdges = 64;

}  // namespace stream_limits
