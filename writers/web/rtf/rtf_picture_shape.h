#pragma once

// CRtfPictureShape: a picture in a text box (shapeType 1) from a picture
// record: the JPEG its source encodes, as hexadecimal "\jpegblip" data,
// at its displayed size, inside a HYPERLINK field for link kinds 3 and 4.

#include "writers/web/rtf/rtf_shape.h"

class CRtfPictureShape final : public CRtfShape {
 public:
  explicit CRtfPictureShape(CRtfRandom& random) : CRtfShape(0, random) {}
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

  int64_t scaleX_ = 100, scaleY_ = 100, widthGoal_ = 0, heightGoal_ = 0;
};
