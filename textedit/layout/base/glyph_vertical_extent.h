#pragma once

// GlyphVerticalExtent: how far the glyphs of one font reach above and below
// the baseline, as fractions of the font size, with the up direction of
// its writing mode.

#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumFont;

class GlyphVerticalExtent {
 public:
  // The defaults are 1 - `descentShare` above and `descentShare` below; a
  // CID font that writes vertically takes `verticalShare` for both without
  // reading its metrics and points up along x. Otherwise the font's Ascent
  // and -Descent (in thousandths) are used where they are not 0; an ascent
  // above 1.5 or a descent above 1.0 falls back to its default, and a sum
  // above 1.5 or below 0.5 to both defaults.
  void SetUp(const CPdfiumFont* font, float verticalShare, float descentShare);

  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  CPdfiumPoint Up() const { return up_; }

  // The points below and above `base` (descent and ascent x size x scale
  // along the up direction), mapped through `matrix`.
  void CornerPoints(float size, float scale, const CPdfiumMatrix& matrix, CPdfiumPoint base, CPdfiumPoint* below,
                    CPdfiumPoint* above) const;

 private:
  float ascent_ = 0.88f;
  float descent_ = 0.12f;
  CPdfiumPoint up_{0, 1};
};
