#include "writers/hwpx_tinyxml/section/polygon.h"

namespace hwpx_tinyxml {

std::shared_ptr<CHwpxPolygon> CreateDefaultPolygon(int32_t id) {
  auto polygon = std::make_shared<CHwpxPolygon>(id);
  polygon->InitDefaults(L"This is Polygon.");
  return polygon;
}

}  // namespace hwpx_tinyxml
