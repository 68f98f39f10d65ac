#pragma once

// CRuledFrameShape: a rectangle closed by two horizontal and two vertical
// rulings, through the middle of the four. Its level counts as 0 until the
// nesting raises it.

#include "layout/table/regions/region_shape.h"

class CRuledFrameShape final : public CRegionShape {
 public:
  CRuledFrameShape(const CRulingLine& upperLine, const CRulingLine& lowerLine, const CRulingLine& leftLine,
                   const CRulingLine& rightLine);

  int32_t GetKind() const override { return 1; }
  std::vector<CRulingLine> GetHorizontalRulings() const override { return {upper, lower}; }
  std::vector<CRulingLine> GetVerticalRulings() const override { return {left, right}; }
  // The mean thickness of the four rulings.
  float GetLineWidth() const override;
  // The rectangle is at least as wide as each horizontal ruling is thick,
  // and as high as each vertical one, less 1.
  bool IsValid() const override;
  int32_t GetLevel() override;

  CRulingLine upper;
  CRulingLine lower;
  CRulingLine left;
  CRulingLine right;
};
