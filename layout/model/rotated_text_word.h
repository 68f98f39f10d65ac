#pragma once

// CRotatedTextWord: a word of a pool of an arbitrary angle. Its rect is the
// box its glyphs cover on the page; `upright` is its box in the upright
// space of its pool (page space turned back by `spaceAngle` degrees, so
// that its text runs left to right along one baseline), and its baseline
// and character edges are measured in that space too.

#include "layout/model/text_word.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CRotatedTextWord : public CTextWord {
 public:
  CRotatedTextWord() = default;
  ~CRotatedTextWord() override;

  bool IsRotated() const override { return true; }

  // The page-space point of the upright-space point (u, v).
  CPdfiumPoint UprightToPage(float u, float v) const;

  // Degrees, counter-clockwise on the page.
  float spaceAngle = 0.0f;
  CPdfiumRect upright;
};
