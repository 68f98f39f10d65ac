#pragma once

// CTextObjectScanner: the scan of one text object for form-field
// recognition. It walks the object's real characters (kerning items left
// out) and records box and circle glyphs (check boxes and radio buttons
// set as text), runs of three or more underscores (input lines, as
// horizontal ruling records) and the segments between runs of three or
// more spaces or underscores, all in display space.

#include <cstdint>
#include <vector>

#include "layout/table/forms/text_segment.h"
#include "layout/table/grid/grid_tolerances.h"
#include "layout/table/grid/ruling_line.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumFont;
class CPdfiumTextObject;

class CTextObjectScanner {
 public:
  // A glyph mark: the glyph's box and a 0 id.
  struct CGlyphMark {
    CPdfiumRect rect;
    uint32_t id = 0;
  };

  // An empty scanner of `object` under `parent` (content to display
  // space); either may be null, which makes Scan do nothing.
  CTextObjectScanner(CPdfiumTextObject* object, const CPdfiumMatrix* parent, const CGridTolerances& tolerances);

  // Fills the four result vectors.
  void Scan();
  // The box of real character `i` in display space (ignored out of range).
  void AddBoxGlyph(int i);
  void AddCircleGlyph(int i);
  // A segment over real characters [first, end) with `segmentFlags`.
  void AddSegment(int first, int end, uint32_t segmentFlags);
  // An underscore run over real characters [first, end).
  void AddUnderscoreRun(int first, int end);

  std::vector<CGlyphMark> boxGlyphs;
  std::vector<CGlyphMark> circleGlyphs;
  std::vector<CRulingLine> underscoreRuns;
  std::vector<CTextSegment> segments;

 private:
  // The origin of real character `i` mapped by the text matrix.
  CPdfiumPoint Origin(int i) const;
  // The box of real character `i` mapped by the text matrix (boxes are
  // measured once per object, on first use).
  CPdfiumRect CharBox(int i);

  CPdfiumTextObject* object_;
  CPdfiumFont* font_ = nullptr;
  CPdfiumMatrix textMatrix_;
  const CPdfiumMatrix* parent_;
  CGridTolerances tolerances_;
  size_t itemCount_ = 0;
  // Item index per real character.
  std::vector<int> realChars_;
  int charCount_ = 0;
  std::vector<CPdfiumRect> boxes_;
  bool boxesMeasured_ = false;
};
