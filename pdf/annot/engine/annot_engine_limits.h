#pragma once

// Bounds of the annotation engine against hostile files.

#include <cstddef>

namespace annot_engine_limits {
// Reply threads (IRT) and pop-up chains followed when removing: deeper
// chains stop, loops are cut by a visited set.
inline constexpr size_t kMaxThreadDepth = 64;
// Points read from one point list or ink stroke, and strokes of an InkList.
inline constexpr size_t kMaxPoints = 1u << 20;
inline constexpr size_t kMaxStrokes = 1u << 16;
}  // namespace annot_engine_limits
