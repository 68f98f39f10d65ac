#pragma once

// CBoxShape: a filled box or a large circle of the grid analysis as a
// region shape; its level starts at the box's id.

#include "layout/table/grid/grid_box.h"
#include "layout/table/regions/region_shape.h"

class CBoxShape final : public CRegionShape {
 public:
  explicit CBoxShape(const CGridBox& box);

  int32_t GetKind() const override { return 0; }
  std::vector<CRulingLine> GetHorizontalRulings() const override { return {}; }
  std::vector<CRulingLine> GetVerticalRulings() const override { return {}; }
  float GetLineWidth() const override { return 0.0f; }
  bool IsValid() const override { return true; }
  int32_t GetLevel() override { return level; }
};
