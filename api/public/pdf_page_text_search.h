#pragma once

// Text search on one page (IPdfPage slot 32). A search runs over the page's
// text as the text extractor builds it: each run of white space in the
// searched text matches any run of white space on the page, and matches do
// not overlap. Rectangles are PdfRect {left, right, bottom, top} in page
// space, one per line and text object of a match. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfOptionalContent;

class IPdfPageTextSearch : public IPdfUnknown {
 public:
  // Slot 5. Starts a search for `text` at character `start` and finds the
  // first match; false when there is none, or for an empty or blank text.
  virtual bool FindFirst(IPdfWideString* text, bool matchCase, bool wholeWord, uint32_t start) = 0;
  // Slot 6. The next match; false when there is none (the current match is
  // kept).
  virtual bool FindNext() = 0;
  // Slot 7. The previous match; false when there is none.
  virtual bool FindPrevious() = 0;
  // Slot 8. Takes the rectangles of the current match; their number.
  virtual uint32_t GetRectCount() = 0;
  // Slot 9. Rectangle `index` of the last GetRectCount; zeros outside them.
  virtual PdfRect GetRect(uint32_t index) = 0;
  // Slot 10. The current match with `before` characters before it and
  // `after` after it, each end widened to a space or line break (at most 10
  // characters further); empty without a match.
  virtual IPdfWideString* GetMatchText(int32_t before, int32_t after) = 0;
  // Slot 11. Starts the search over; optional-content states do not change
  // the page text in this build.
  virtual void SetOptionalContent(IPdfOptionalContent* content) = 0;
};
