#pragma once

// CRtfFillPicture: the fill of a rectangle as a picture shape (shapeType
// 75) of one pixel in the fill's colour, stretched over the rectangle,
// behind the text. Writer keeps a picture behind the text wherever it is
// anchored, while it brings a freeform anchored after the document's first
// text in front of it; a page-sized fill would hide the page's text.

#include "writers/web/rtf/rtf_shape.h"

// The box (device points) of the rectangle `shape` fills: true when the
// fill is opaque and the figure is one of straight segments whose corners
// all lie on the edges of the box around them and whose area is the box's.
// The outline is not looked at.
bool RtfRectangleFillBox(const CRtfFreeShapeElement& shape, RtfPoint* topLeft, RtfPoint* bottomRight);

class CRtfFillPicture final : public CRtfShape {
 public:
  // Writer moves a picture as large as the page to the next page: the box
  // is kept within `pageWidth` by `pageHeight` points, a twip inside each
  // page edge.
  CRtfFillPicture(CRtfRandom& random, float pageWidth, float pageHeight)
      : CRtfShape(0, random), pageWidth_(pageWidth), pageHeight_(pageHeight) {}
  void WriteProperties(const CRtfElement& element) override;
  // Writes the picture of a free shape record that fills a rectangle
  // (RtfRectangleFillBox), in its fill colour; nothing for other records.
  void Build(const CRtfElement* element) override;

 private:
  float pageWidth_, pageHeight_;
};
