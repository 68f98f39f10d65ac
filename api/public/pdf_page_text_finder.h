#pragma once

// Search and replace across everything a page shows (page slot 46): the
// page's own content and every form XObject drawn on it, nested or not,
// each content stream once. Each content keeps its own text page and text
// finder (pdf_text_finder.h); the calls below pass their arguments on to
// them and step from match to match across the contents in drawing order:
// the page's own content first, then each form after the forms nested in
// it. Rectangles are PdfRect {left, right, bottom, top} in page space.
// Replacements change the text models at once; the changed content
// streams are written back when the finder is released, so release it
// before saving. The page object must outlive the finder. Slots 5 to 13
// leave the last error as it was. Header-only: hosts include it.
//
// Slot order: 0-4 object convention, 5 Find, 6 FindNext, 7 FindPrevious,
// 8 GetMatchQuadCount, 9 GetMatchQuadRect, 10 GetMatchText, 11 reserved,
// 12 Replace, 13 ReplaceAll.

#include <cstdint>

#include "pdf_edit_step.h"
#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfPageTextFinder : public IPdfUnknown {
 public:
  // Slot 5. Runs Find of every content's finder with the same arguments;
  // true when any of them found a match. A negative direction leaves the
  // walk after the last content (FindPrevious gives the last match),
  // otherwise before the first (FindNext gives the first).
  virtual bool Find(IPdfWideString* text, uint32_t matchCase, uint32_t wholeWord, int32_t direction) = 0;
  // Slot 6. The next match, moving on to the next content when the
  // current one has no more; false after the last content.
  virtual bool FindNext() = 0;
  // Slot 7. The same backwards; false before the first content.
  virtual bool FindPrevious() = 0;
  // Slot 8. The number of quads of the current match; 0 without one.
  virtual uint32_t GetMatchQuadCount() = 0;
  // Slot 9. The rectangle of quad `index` of the current match, in page
  // space; zeros without a current match.
  virtual PdfRect GetMatchQuadRect(int32_t index) = 0;
  // Slot 10. The current match's text with its start and end moved by the
  // shifts (as pdf_text_finder.h); null without a current match.
  virtual IPdfWideString* GetMatchText(int32_t startShift, int32_t endShift) = 0;
  // Slot 11. Reserved: does nothing and answers 0.
  virtual int32_t ReservedSlot11() = 0;
  // Slot 12. Replaces the current match; its edit step, or null.
  virtual IPdfEditStep* Replace(IPdfWideString* text) = 0;
  // Slot 13. Replaces every match of every content, the contents in order:
  // one composite step (empty when nothing was replaced).
  virtual IPdfEditStep* ReplaceAll(IPdfWideString* text) = 0;
};
