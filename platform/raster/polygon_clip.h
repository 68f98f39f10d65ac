#pragma once

#include <vector>

#include "platform/raster/affine_matrix.h"
#include "platform/raster/path.h"

namespace raster {

// An axis-aligned box, min corner inclusive.
struct Box {
  double x0, y0, x1, y1;
};

// The subpaths of a straight-line path as closed polygons clipped to the
// box (Sutherland-Hodgman per subpath). Clipping a polygon to a convex box
// keeps the winding number of every point inside the box, so filling the
// result with the nonzero rule colours the same pixels there. Subpaths that
// vanish are dropped. Paths with curves are not handled: false.
bool ClipPolygonsToBox(const Path& path, const Box& box, std::vector<std::vector<Point>>* polygons);

}  // namespace raster
