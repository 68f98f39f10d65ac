#pragma once

// The page's text as the platform extracts it, read-only: characters in
// extraction order with their Unicode values, font sizes and boxes, text
// between character indices or inside a rectangle, and the rectangles
// covering runs of characters. Loaded once; later edits are not seen.
// Indices outside the characters give neutral answers (0, empty, zeros).

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_string.h"

class IPdfCharacterTextPage : public IPdfUnknown {
 public:
  virtual int32_t CountChars() = 0;                          // slot 5
  virtual uint32_t GetUnicode(int32_t index) = 0;            // slot 6
  virtual float GetFontSize(int32_t index) = 0;              // slot 7
  virtual PdfRect GetCharBox(int32_t index) = 0;             // slot 8
  // Slot 9. The character of a page-text index (the text of slot 12 holds
  // one character per index); -1 outside it, -3 when no text page loaded.
  virtual int32_t GetCharIndex(int32_t textIndex) = 0;
  // Slot 10. The rectangles covering `count` characters from `start`.
  virtual int32_t CountRects(int32_t start, int32_t count) = 0;
  virtual PdfRect GetRect(int32_t index) = 0;                // slot 11
  // Slot 12. `count` characters from `start`; -1 as count: to the end.
  virtual IPdfWideString* GetText(int32_t start, int32_t count) = 0;
  // Slot 13. Fills the page's rectangle list with the rectangles of the
  // text inside `area`; their number.
  virtual int32_t CountRectsInArea(const PdfRect* area) = 0;
  // Slot 14. Entry `index` of the list slot 13 filled.
  virtual PdfRect GetRectInArea(int32_t index) = 0;
  virtual IPdfWideString* GetTextInArea(const PdfRect* area) = 0;  // slot 15
  // Slot 16. The character at the point within the tolerances; -1 when
  // there is none. The flag is accepted and not used.
  virtual int32_t GetCharIndexAtPos(const PdfPoint* point, float toleranceX, float toleranceY, bool flag) = 0;
};
