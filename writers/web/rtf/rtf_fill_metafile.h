#pragma once

// CRtfFillMetafile: the opaque fill of a figure other than a rectangle as a
// picture shape (shapeType 75) holding a Windows metafile of its polygons,
// behind the text. Writer keeps a picture behind the text wherever it is
// anchored, while it brings a freeform anchored after the document's first
// text in front of it.

#include "writers/web/rtf/rtf_shape.h"

class CRtfFillMetafile final : public CRtfShape {
 public:
  // The picture must lie within `pageWidth` by `pageHeight` points, a twip
  // inside each page edge.
  CRtfFillMetafile(CRtfRandom& random, float pageWidth, float pageHeight)
      : CRtfShape(0, random), pageWidth_(pageWidth), pageHeight_(pageHeight) {}
  void WriteProperties(const CRtfElement& element) override;
  // Writes the picture of an opaque free shape record's fill
  // (RtfFillFigures, RtfNonzeroBoundaries for a nonzero fill) in its fill
  // colour, in twips of the page or coarser units where the box is wider
  // than 32767 twips. Nothing for other records, for a fill that is not
  // opaque, reaches past the page or fills nothing, and for a nonzero fill
  // whose figures cross.
  void Build(const CRtfElement* element) override;

 private:
  float pageWidth_, pageHeight_;
  std::vector<uint8_t> metafile_;
};
