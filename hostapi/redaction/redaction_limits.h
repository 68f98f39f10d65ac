#pragma once

// Bounds that keep hostile geometry and images from making the redaction
// treatments run without end or allocate without bound.

#include <cstddef>
#include <cstdint>

namespace redaction_limits {

// Samples taken along one Bezier curve when it is cut or flattened; the
// step 1 / length grows to 1 / kMaxCurveSamples for longer curves.
inline constexpr double kMaxCurveSamples = 4096;
// Points of one path (input or output) the treatments work on; a longer
// path is treated as if its region were covered by the area.
inline constexpr size_t kMaxPathPoints = 4u << 20;
// Coordinates beyond this magnitude cannot be turned into the polygon
// library's integers (hundredths); such a region is emptied.
inline constexpr double kMaxPolygonCoordinate = 1e15;
// Pixels of an image the painting works on (width x height): 33.5
// million, a 5,000 x 6,000 scan; the working copies then stay near 250 MB.
// A larger image cannot be painted (the treatment fails).
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 25;
// Depth of form XObjects inside form XObjects that are entered.
inline constexpr int kMaxFormDepth = 32;

}  // namespace redaction_limits
