#pragma once

// Caps of the ruled-box search and the cell text isolation against hostile
// pages. A page that reaches one of them gets less done, never an error.

#include <cstddef>

namespace ruled_limits {

// Rulings of one orientation that the search pairs; with more of either
// orientation only the path boxes are kept.
inline constexpr size_t kMaxRulings = 10000;
// Pairs of both orientations together that the search closes into boxes;
// with more, only the path boxes are kept. Pairing stops once it is past.
inline constexpr size_t kMaxPairs = 2000;
// Boxes one search may hold; with more the result is empty.
inline constexpr size_t kMaxBoxes = 50000;

}  // namespace ruled_limits
