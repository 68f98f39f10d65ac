/*
 * Creates a polygon element with default settings, to which callers add the outline points.
 */
#include "writers/hwpx_iterator/section/polygon.h"

namespace hwpx_iterator {

std::shared_ptr<CHwpxPolygon> CreateDefaultPolygon(int32_t id) {
  auto polygon = std::make_shared<CHwpxPolygon>(id);
  polygon->InitDefaults(L"This is Polygon.");
  return polygon;
}

}  // namespace hwpx_iterator
