#pragma once

// Limits of the comparison against hostile input: the work the path and
// image passes may do before they give a coarser answer.

#include <cstddef>
#include <cstdint>

namespace compare_limits {

// Path pairs the exact and the similar path pass may test in one list;
// once spent, the paths left unmatched become deletes and inserts.
inline constexpr uint64_t kMaxPathPairTests = uint64_t{1} << 24;

// Provisional labels the changed-pixel clustering may make; beyond it the
// changed pixels are reported as one region, their bounding box.
inline constexpr size_t kMaxImageDiffLabels = size_t{1} << 20;

// Regions the region merge works on; more regions are reported as one
// region, the bounding box of all changed pixels.
inline constexpr size_t kMaxImageDiffRegions = 4096;

}  // namespace compare_limits
