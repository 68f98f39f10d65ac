#pragma once

// The limits of the presentation writer against hostile input.

#include <cstdint>

// Bytes of one block when a picture is copied into its media part; the
// picture is never held whole in memory.
inline constexpr int64_t kImageCopyBlock = 4096;

// The widest line of a freeform shape, in points.
inline constexpr float kMaxShapeLineWidth = 2.4f;
