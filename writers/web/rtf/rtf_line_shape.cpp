/*
 * Writes a line record as a drawing shape: Build puts the two ends in the box members, then calls
 * WriteProperties for the stroke between WriteShapeStart and WriteShapeEnd. Filling is turned off,
 * as a line encloses no area.
 */
#include "writers/web/rtf/rtf_line_shape.h"

#include "writers/web/rtf/rtf_units.h"

void CRtfLineShape::WriteProperties(const CRtfElement& element) {
  const auto& line = static_cast<const CRtfLineElement&>(element);
  AddIntProperty("shapeType", 20);
  AddIntProperty("fFlipH", 0);
  AddIntProperty("fFlipV", 0);
  AddIntProperty("shapePath", 4);
  AddIntProperty("fFillOK", 0);
  AddIntProperty("fLayoutInCell", 1);
  AddIntProperty("lineColor", line.strokeColor);
  AddIntProperty("lineWidth", static_cast<int64_t>(line.lineWidth) * 12700);
  AddIntProperty("lineDashing", line.dashStyle);
  AddIntProperty("posrelh", 1);
  AddIntProperty("posrelv", 1);
  AddIntProperty("fArrowheadsOK", 1);
  AddIntProperty("fBehindDocument", 1);
}

void CRtfLineShape::Build(const CRtfElement* element) {
  // The static_cast below checks nothing, so the type has to match first.
  if (!element || element->GetType() != kRtfLineElement) return;
  const auto& line = static_cast<const CRtfLineElement&>(*element);
  left_ = ShapeTwips(line.x0);
  top_ = ShapeTwips(line.y0);
  right_ = ShapeTwips(line.x1);
  bottom_ = ShapeTwips(line.y1);
  // Only the low 16 bits are passed on: order 65537 becomes 1.
  WriteShapeStart(static_cast<uint16_t>(line.order & 0xFFFF));
  WriteProperties(line);
  WriteShapeEnd();
}
