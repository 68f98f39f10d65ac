#pragma once

// CDoubleFrameShape: two nested shapes of nearly equal size taken as one
// frame with the outer rectangle. Its level starts at the larger level of
// its two parts.

#include <memory>

#include "layout/table/regions/region_shape.h"

class CDoubleFrameShape final : public CRegionShape {
 public:
  CDoubleFrameShape(std::shared_ptr<CRegionShape> innerShape, std::shared_ptr<CRegionShape> outerShape);

  int32_t GetKind() const override { return 2; }
  // The inner shape's rulings followed by the outer one's.
  std::vector<CRulingLine> GetHorizontalRulings() const override;
  std::vector<CRulingLine> GetVerticalRulings() const override;
  // The mean gap between the two rectangles.
  float GetLineWidth() const override;
  bool IsValid() const override;
  int32_t GetLevel() override;

  std::shared_ptr<CRegionShape> inner;
  std::shared_ptr<CRegionShape> outer;
};
