#pragma once

// The limits of the presentation writer against hostile input.

#include <cstdint>

// Bytes of one block when a picture is copied into its media part; the
// picture is never held whole in memory.
inline constexpr int64_t kImageCopyBlock = 4096;

// The picture bytes a package holds in memory until it is saved; pictures
// beyond them are written into the working folder.
inline constexpr uint64_t kMaxHeldPictureBytes = uint64_t{32} << 20;

// The widest line of a freeform shape, in points.
inline constexpr float kMaxShapeLineWidth = 2.4f;
