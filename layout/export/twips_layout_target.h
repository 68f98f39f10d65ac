#pragma once

// CTwipsLayoutTarget: the units of a word-processing target that measures
// in twips. Positions, sizes and text spacing are points x 20 rounded half
// away from zero (saturating), colour components 0..255 are scaled to
// 0..65535 (outside values clamped first), the family is word processing
// and pages run from 144 to 31680 twips. The writer gives the page
// builders, its font-size rounding and its kind.

#include <cstdint>

#include "layout/export/uniform_units_layout_target.h"

class CTwipsLayoutTarget : public CUniformUnitsLayoutTarget {
 public:
  int32_t PointsToUnits(float points) override;
  uint32_t ColorComponent(int32_t component) override;
  float UnitsPerPoint() override;
  uint32_t GetLayoutFamily() override;
  int32_t GetMaxPageSize() override;
  int32_t GetMinPageSize() override;
};
