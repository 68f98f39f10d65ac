#pragma once

// The sizes at which the frame region analysis changes course or stops.

#include <cstddef>

namespace region_limits {

// Free rulings (horizontal and vertical together) above which no ruled
// frame is searched for.
inline constexpr size_t kMaxFrameRulings = 4000;
// Ruling pairs (both directions) above which no ruled frame is made.
inline constexpr size_t kMaxRulingPairs = 2000;
// Shapes up to which nesting is resolved; larger lists are sorted and
// thinned instead.
inline constexpr size_t kMaxNestedShapes = 200;
// Shapes above which a run gives up.
inline constexpr size_t kMaxShapes = 50000;

}  // namespace region_limits
