#pragma once

// CRtfPictureShape: a picture in a text box (shapeType 1) from a picture
// record: the JPEG its source encodes, as hexadecimal "\jpegblip" data,
// at its displayed size, inside a HYPERLINK field for link kinds 3 and 4.
// Behind the text, the picture is a picture shape (shapeType 75) of its
// own instead: Writer prints a text box in front of the page's text,
// whatever its "fBehindDocument", but keeps a picture shape behind it.

#include "writers/web/rtf/rtf_shape.h"

class CRtfPictureShape final : public CRtfShape {
 public:
  explicit CRtfPictureShape(CRtfRandom& random) : CRtfShape(0, random) {}
  // A picture shape behind the text, kept within `pageWidth` by
  // `pageHeight` points, a twip inside each page edge (Writer moves a
  // picture as large as the page to the next page). Without a link.
  CRtfPictureShape(CRtfRandom& random, float pageWidth, float pageHeight)
      : CRtfShape(0, random), behind_(true), pageWidth_(pageWidth), pageHeight_(pageHeight) {}
  void WriteProperties(const CRtfElement& element) override;
  void WriteContent(const CRtfElement& element) override;
  void Build(const CRtfElement* element) override;
  // True when the picture's bytes could not all be kept (no memory); the
  // picture then has no data.
  bool WriteFailed() const { return writeFailed_; }

 private:
  // Appends the source's JPEG as lower-case hexadecimal; nothing when it
  // writes none.
  void AppendPictureData(const CRtfPictureElement& picture);

  bool writeFailed_ = false;
  bool behind_ = false;
  float pageWidth_ = 0, pageHeight_ = 0;

  int64_t scaleX_ = 100, scaleY_ = 100, widthGoal_ = 0, heightGoal_ = 0;
};
