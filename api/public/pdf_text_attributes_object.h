#pragma once

// The attributes of one character, handed out by a text position for the
// character on either side of the caret and by a run for one of its
// characters. Each call reads the model anew; once the page model has been
// edited (or released) every slot answers its default with 0x80131509.
// Every slot sets the last error to 0 first; an item without text answers
// 0, null, render mode 1 or a space. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_quad_list.h"
#include "pdf_string.h"
#include "pdf_text_attributes.h"

class IPdfColor;
class IPdfFontObject;

class ITextAttributes : public IPdfUnknown {
 public:
  // Slots 5 and 6. New colour objects over the text's colours (they stay
  // the text object's); null when the text has no colour state.
  virtual IPdfColor* GetFillColor() = 0;
  virtual IPdfColor* GetStrokeColor() = 0;
  // Slot 7. A new font object over the character's font.
  virtual IPdfFontObject* GetFont() = 0;
  // Slot 8. The font size as seen on the page.
  virtual float GetFontSize() = 0;
  // Slot 9. The character's box on the page.
  virtual PdfQuad GetCharQuad() = 0;
  // Slot 10. A PdfTextRenderMode.
  virtual uint32_t GetRenderMode() = 0;
  // Slot 11. 0 normal, 1 superscript, 2 subscript.
  virtual uint32_t GetScript() = 0;
  // Slot 12. The character's text.
  virtual IPdfWideString* GetText() = 0;
  // Slot 13. The character's origin on the page.
  virtual PdfPoint GetCharOrigin() = 0;
  // Slots 14 and 15. The caret line at the character's leading or
  // trailing edge, its height times `scale`.
  virtual void GetCaretLineBefore(PdfPoint* bottom, PdfPoint* top, float scale) = 0;
  virtual void GetCaretLineAfter(PdfPoint* bottom, PdfPoint* top, float scale) = 0;
  // Slots 16 and 17. The text state's spacings.
  virtual float GetCharSpacing() = 0;
  virtual float GetWordSpacing() = 0;
  // Slot 18. Fills the fields of bits 0x0001 to 0x0800 that the record's
  // mask selects; the caller owns the objects it receives. A null record
  // counts as an empty mask.
  virtual bool GetAttributes(PdfTextAttributes* attributes) = 0;
  // Slot 19. 1 bold plus 2 italic (by the font or drawn so).
  virtual uint32_t GetStyle() = 0;
  // Slot 20. 1 drawn bold plus 2 drawn slanted.
  virtual uint32_t GetSyntheticStyle() = 0;
  // Slot 21. 1 left, 2 right, 3 centred, 4 justified.
  virtual uint32_t GetAlignment() = 0;
  // Slot 22. The line direction of the paragraph's block.
  virtual PdfPoint GetDirection() = 0;
  // Slots 23 to 26. An end of the caret at the leading ("Before") or
  // trailing ("After") edge, as it would stand with script `script`.
  virtual PdfPoint GetCaretTopBefore(uint32_t script, float scale) = 0;
  virtual PdfPoint GetCaretTopAfter(uint32_t script, float scale) = 0;
  virtual PdfPoint GetCaretBottomBefore(uint32_t script, float scale) = 0;
  virtual PdfPoint GetCaretBottomAfter(uint32_t script, float scale) = 0;
  // Slot 27. 1 underline plus 2 strike-out.
  virtual uint32_t GetDecoration() = 0;
  // Slots 28 to 30. The paragraph's indents.
  virtual float GetFirstLineIndent() = 0;
  virtual float GetLeftIndent() = 0;
  virtual float GetRightIndent() = 0;
};
