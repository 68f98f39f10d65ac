/*
 * Opens a text box shape for a text frame record: Build sets the box, then adds the shape's start,
 * its properties and the text group.
 */
#include "writers/web/rtf/rtf_text_box.h"

void CRtfTextBox::WriteProperties(const CRtfElement& element) {
  const auto& frame = static_cast<const CRtfTextFrameElement&>(element);
  AddIntProperty("shapeType", 202);
  AddIntProperty("fFlipH", 0);
  AddIntProperty("fFlipV", 0);
  AddPlainBoxProperties();
  AddIntProperty("posrelh", 1);
  AddIntProperty("posrelv", 1);
  // Text turned a quarter against the clock reads upwards (flow 2), a
  // quarter with the clock downwards (flow 1).
  if (frame.rotation == 90) AddIntProperty("txflTextFlow", 2);
  else if (frame.rotation == 270) AddIntProperty("txflTextFlow", 1);
  AddIntProperty("fBehindDocument", 1);
}

void CRtfTextBox::Build(const CRtfElement* element) {
  // Null or another element type adds nothing to text_; the unchecked casts rely on this test.
  if (!element || element->GetType() != kRtfTextFrameElement) return;
  const auto& frame = static_cast<const CRtfTextFrameElement&>(*element);
  SetBox(frame.x, frame.y, frame.width, frame.height);
  // Only the low 16 bits of the order are passed: 65537 becomes 1.
  WriteShapeStart(static_cast<uint16_t>(frame.order & 0xFFFF));
  WriteProperties(frame);
  text_ += "{\\shptxt";
}
