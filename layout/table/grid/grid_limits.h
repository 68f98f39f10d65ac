#pragma once

// Caps that the page grid analysis applies to hostile pages. A page that
// reaches one of them is analysed as far as the cap allows: further input
// is left out, never an error.

#include <cstddef>
#include <cstdint>

namespace grid_limits {

// Rulings one run keeps, horizontal and vertical together. A further
// ruling is stored only when it merges into one already kept.
inline constexpr size_t kMaxRulings = 50000;
// Ruling candidates one run offers the store (from strokes, thin fills,
// thin images and box edges); later candidates are dropped unseen.
inline constexpr size_t kMaxRulingCandidates = size_t{1} << 20;
// Boxes, squares and circles one run keeps in each of its box lists.
inline constexpr size_t kMaxBoxes = 100000;
// Nodes (boxes and groups) and lines one box tree holds; further filled
// rectangles and lines are not inserted.
inline constexpr size_t kMaxBoxTreeNodes = 10000;
inline constexpr size_t kMaxBoxTreeLines = 20000;
// Large areas remembered for the content list being walked.
inline constexpr size_t kMaxLargeAreas = 10000;
// Form XObjects nested inside one another that the walks enter.
inline constexpr int kMaxFormDepth = 32;
// Grid positions (rows times columns) of one grid; a larger grid is not
// built. Checked before the cell map is made.
inline constexpr uint64_t kMaxGridPositions = uint64_t{1} << 18;

}  // namespace grid_limits
