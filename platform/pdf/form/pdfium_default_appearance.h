#pragma once

// CPdfiumDefaultAppearance: a default appearance string (DA), a fragment of
// content stream with a font operator (Tf), colour operators (G, RG, K for
// stroking; g, rg, k for filling) and a text matrix (Tm). It keeps the
// bytes and parses them again on every query: the last operator of each
// kind wins, and an operator counts only with its number of operands
// (Tf 2, G and g 1, RG and rg 3, K and k 4, Tm 6) of the right types.
//
// Setters rebuild the whole string from its parts in the order font,
// stroke colour, fill colour, text matrix, single blanks between them;
// the parts not set keep the text they had, and operators of other kinds
// are dropped. Colours are set as RGB operators.

#include <cstdint>

#include "platform/pdf/annot/pdfium_appearance_settings.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumDefaultAppearance {
 public:
  // An empty string (no font, colour or matrix), or a copy of `da`.
  CPdfiumDefaultAppearance() = default;
  explicit CPdfiumDefaultAppearance(CPdfiumByteString da) : da_(std::move(da)) {}

  // The whole string; replacing it; whether it is empty.
  const CPdfiumByteString& GetString() const { return da_; }
  void SetString(CPdfiumByteString da) { da_ = std::move(da); }
  bool IsEmpty() const { return da_.IsEmpty(); }

  // True when the string holds Tf with a name and a size.
  bool HasFont() const;
  // The font resource name of Tf without the slash (escapes decoded);
  // empty when there is none.
  CPdfiumByteString GetFontName() const;
  // The size of Tf; 0 when there is none.
  float GetFontSize() const;
  // Writes Tf with `name` and `size`.
  void SetFont(const CPdfiumByteString& name, float size);

  // True when the string holds a stroke (G, RG, K) or fill (g, rg, k)
  // operator with its operands.
  bool HasStrokeColor() const;
  bool HasFillColor() const;
  // The colour as 0xFFRRGGBB (gray and CMYK converted to RGB); 0 when
  // there is none.
  uint32_t GetStrokeColor() const;
  uint32_t GetFillColor() const;
  // The colour as the string gives it: its type and up to four
  // components; kTransparent (no components) when there is none.
  PdfiumMKColorType GetFillColorComponents(float components[4]) const;
  PdfiumMKColorType GetStrokeColorComponents(float components[4]) const;
  // Writes the colour of an 0xAARRGGBB value as RG (stroke) or rg (fill);
  // alpha is not written.
  void SetStrokeColor(uint32_t argb);
  void SetFillColor(uint32_t argb);
  // Writes the colour in its own space: one component as G (g), three as
  // RG (rg), four as K (k). False, with nothing written, for another count.
  bool SetStrokeColorComponents(const float* components, int count);
  bool SetFillColorComponents(const float* components, int count);
  // The colour operator with its operands as the string has it ("0 g");
  // empty when there is none.
  CPdfiumByteString GetFillColorText() const;

  // True when the string holds Tm with six numbers.
  bool HasTextMatrix() const;
  // The Tm operands; the identity when there is none.
  CPdfiumMatrix GetTextMatrix() const;
  void SetTextMatrix(const CPdfiumMatrix& matrix);

 private:
  // What one parse of the string found: the text of the last operator of
  // each kind, and its values.
  struct Parsed;
  Parsed Parse() const;
  // Rebuilds the string from the parsed parts with one part replaced.
  enum class Part { kFont, kStroke, kFill, kMatrix };
  void Rebuild(Part part, CPdfiumByteString text);

  CPdfiumByteString da_;
};
