#pragma once

namespace raster {

// Widest and tallest bitmap context: cairo's image-surface limit.
inline constexpr int kMaxContextSide = 32767;

// Path coordinates beyond this magnitude are clipped before cairo sees
// them; cairo's 24.8 fixed-point numbers wrap at about 8.4 million.
inline constexpr double kMaxDirectCoordinate = 1 << 20;

}  // namespace raster
