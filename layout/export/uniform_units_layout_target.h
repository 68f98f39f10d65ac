#pragma once

// CUniformUnitsLayoutTarget: a layout target whose text spacing is
// measured in its position units: PointsToTextUnits is PointsToUnits and
// TextUnitsPerPoint is UnitsPerPoint.

#include <cstdint>

#include "layout/export/layout_target.h"

class CUniformUnitsLayoutTarget : public ILayoutTarget {
 public:
  int32_t PointsToTextUnits(float points) override { return PointsToUnits(points); }
  float TextUnitsPerPoint() override { return UnitsPerPoint(); }
};
