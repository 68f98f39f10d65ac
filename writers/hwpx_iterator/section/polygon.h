#pragma once

// CHwpxPolygon: hp:polygon, a closed outline given by its hc:pt points.

#include <memory>

#include "writers/hwpx_iterator/section/drawing_object.h"

namespace hwpx_iterator {

class CHwpxPolygon : public CHwpxDrawingObject {
 public:
  explicit CHwpxPolygon(int32_t id) : CHwpxDrawingObject("hp:polygon", id) {}
  // Appends one hc:pt after everything else.
  void AddPolygonPoint(const HwpxPoint& point) { AddPointChild(this, "hc:pt", point, false); }
};

// A polygon with the drawing-object defaults and "This is Polygon.".
std::shared_ptr<CHwpxPolygon> CreateDefaultPolygon(int32_t id);

}  // namespace hwpx_iterator
