#pragma once

// A default appearance (DA): font resource name and size, fill and stroke
// colour, text matrix. The object holds its own parsed copy of the text,
// which reaches an annotation only when it is handed to a
// SetDefaultAppearance operation. Every operation clears the last error
// first; an object without its text answers 0x80131509, a null argument
// 0x80070057. Header-only: hosts include it.

#include <cstdint>

#include "pdf_color.h"
#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDefaultAppearance : public IPdfUnknown {
 public:
  // Slot 5. The Tf font name without its slash; empty without Tf.
  virtual IPdfByteString* GetFontName() = 0;
  virtual bool SetFontName(IPdfByteString* name) = 0;  // slot 6: keeps the size
  virtual float GetFontSize() = 0;                     // slot 7: 0 without Tf
  virtual bool SetFontSize(float size) = 0;            // slot 8: keeps the name
  // Slots 9 and 11. The fill (stroke) colour as RGB; black without one.
  virtual IPdfColor* GetFillColor() = 0;
  // Slots 10 and 12. Written in the colour's own space: g, rg or k (G, RG
  // or K) for 1, 3 or 4 components; another count: 0x80070057.
  virtual bool SetFillColor(IPdfColor* color) = 0;
  virtual IPdfColor* GetStrokeColor() = 0;
  virtual bool SetStrokeColor(IPdfColor* color) = 0;
  // Slot 13. Tm; the identity without one.
  virtual PdfMatrix GetTextMatrix() = 0;
  virtual bool SetTextMatrix(const PdfMatrix* matrix) = 0;  // slot 14
};
