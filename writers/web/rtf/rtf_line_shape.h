#pragma once

// CRtfLineShape: a straight line (shapeType 20) from a line record; its box
// is {x0, y0, x1, y1} as they come, not reordered.

#include "writers/web/rtf/rtf_shape.h"

class CRtfLineShape final : public CRtfShape {
 public:
  explicit CRtfLineShape(CRtfRandom& random) : CRtfShape(4, random) {}
  void WriteProperties(const CRtfElement& element) override;
  void Build(const CRtfElement* element) override;
};
