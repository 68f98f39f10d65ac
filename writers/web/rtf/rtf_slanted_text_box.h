#pragma once

// CRtfSlantedTextBox: a text box turned by any angle, for a line of text
// drawn at an angle between the axes. Writer makes a lone text box a frame,
// which it never turns, and turns a text box inside a group about the
// box's corner, where Word turns it about its centre; both turn a group
// about its centre. So the box is the upright child of a group of its own
// size, and the group is turned: the record's x, y, width and height give
// the box before its turn (points, page space shown, y down), its rotation
// the turn in whole degrees clockwise. Build leaves the
// shape open after "{\shptxt": the caller appends the text and closes it
// with "}}}}}".

#include "writers/web/rtf/rtf_shape.h"

class CRtfSlantedTextBox final : public CRtfShape {
 public:
  explicit CRtfSlantedTextBox(CRtfRandom& random) : CRtfShape(2, random) {}
  void WriteProperties(const CRtfElement& element) override;
  void Build(const CRtfElement* element) override;
};
