#pragma once

// CHwpxCurve: hp:curve, a path of hp:seg segments (0 "LINE", 1 "CURVE").

#include <memory>

#include "writers/hwpx_iterator/section/drawing_object.h"

namespace hwpx_iterator {

class CHwpxCurve : public CHwpxDrawingObject {
 public:
  explicit CHwpxCurve(int32_t id) : CHwpxDrawingObject("hp:curve", id) {}
  // Appends one hp:seg; segments stay in call order.
  void AddCurveSegment(uint32_t type, const HwpxPoint& first, const HwpxPoint& second);
};

// A curve with the drawing-object defaults and "This is Curve.".
std::shared_ptr<CHwpxCurve> CreateCurve(int32_t id);

}  // namespace hwpx_iterator
