#pragma once

// Limits of the text layout stages against hostile pages.

#include <cstddef>
#include <cstdint>

// The most spaces put between two decorated words joined into one (their
// gap in half-em steps).
inline constexpr uint32_t kMaxJoinedSpaces = 256;

// The most page graphics ordered by band cuts; a longer list becomes one
// picture area (the cuts are quadratic in the worst case).
inline constexpr size_t kMaxCutElements = 10000;

// The most markers of a list marker column, and lines of the column beside
// it, that are joined; longer columns stay as they are (each marker looks
// at every text line).
inline constexpr size_t kMaxJoinedListMarkers = 2000;

// Raised and lowered runs: the lines on each side of a run (by baseline)
// tried as its host, and the joining passes over a frame.
inline constexpr size_t kMaxShiftedRunHosts = 64;
inline constexpr int kMaxShiftedRunPasses = 3;
