#pragma once

// A run of a line: a stretch of text drawn with one set of attributes, or
// an item of the line that carries no text (the white space between two
// words). Valid only while the page model it was taken from is alive and
// unedited; afterwards every slot refuses with 0x80131509. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_quad_list.h"
#include "pdf_string.h"

class IPdfTextLine;
class ITextAttributes;

class IPdfTextRun : public IPdfUnknown {
 public:
  // Slot 5. The page point where the run's first character starts (the
  // stored start point of an item without text).
  virtual PdfPoint GetOrigin() = 0;
  // Slot 6. The run's bounds on the page.
  virtual PdfQuad GetBounds() = 0;
  // Slot 7. The characters of the run (an item without text: the count
  // its line gives it).
  virtual int32_t GetCharCount() = 0;
  // Slot 8. The run's text (one space per character of an item without
  // text).
  virtual IPdfWideString* GetText() = 0;
  // Slot 9. Rebuilds the run's segments from its text objects, after a
  // host changed those objects outside the text model (through the page
  // objects): each segment keeps the characters its object still has, and
  // neighbouring characters of one object join into one segment. True
  // when the run still has text; false for an item without text or a run
  // left without characters. When the segments change, positions, lines
  // and other runs made before go stale; this run stays usable.
  virtual bool Rebuild() = 0;
  // Slot 10. True for an item without text.
  virtual bool IsObjectItem() = 0;
  // Slot 11. The stored width of an item without text; 0 with 0x80131509
  // for a run with text.
  virtual float GetItemValue() = 0;
  // Slot 12. The count of characters `line` gives this item without text;
  // 0 with 0x80070057 for a run with text, a foreign line or a line that
  // does not hold the run.
  virtual uint32_t GetCharCountInLine(IPdfTextLine* line) = 0;
  // Slot 13. The attributes of character `index` of the run; null with
  // 0x80131502 when the index is outside the run.
  virtual ITextAttributes* GetAttributesAt(int32_t index) = 0;
};
