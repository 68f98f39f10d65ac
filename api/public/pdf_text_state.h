#pragma once

// A text state: font, size, character and word spacing, rendering mode and
// the linear part of the text matrix. A host may pass its own
// implementation wherever the library takes one. The slots leave the last
// error as it was. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfFontObject;

// Public text modes; the clipping forms of the engine read as the mode
// without clipping, and anything else as invisible.
enum PdfTextMode : int32_t {
  kPdfTextModeInvisible = 0,
  kPdfTextModeFill = 1,
  kPdfTextModeStroke = 2,
  kPdfTextModeFillStroke = 3,
};

class IPdfTextState : public IPdfUnknown {
 public:
  virtual float GetCharSpacing() = 0;        // slot 5
  // Slot 6. The font (a new object); null without a font.
  virtual IPdfFontObject* GetFont() = 0;
  virtual float GetFontSize() = 0;           // slot 7
  virtual int32_t GetTextMode() = 0;         // slot 8: PdfTextMode
  // Slot 9. {a, b, c, d, 0, 0} of the text matrix; the identity without a
  // state.
  virtual PdfMatrix GetTextMatrix() = 0;
  virtual float GetWordSpacing() = 0;        // slot 10
};
