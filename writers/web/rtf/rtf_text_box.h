#pragma once

// CRtfTextBox: a text box (shapeType 202) from a text frame record, its
// text flowing top to bottom, or turned for rotations 90 and 270. Build
// leaves the shape open after "{\shptxt": the caller appends the text and
// closes it with "}}}".

#include "writers/web/rtf/rtf_shape.h"

class CRtfTextBox final : public CRtfShape {
 public:
  explicit CRtfTextBox(CRtfRandom& random) : CRtfShape(2, random) {}
  void WriteProperties(const CRtfElement& element) override;
  void Build(const CRtfElement* element) override;
};
