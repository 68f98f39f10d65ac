#pragma once

// CPdfiumType1Font: a Type 1 font (Subtype Type1 or MMType1), embedded as
// Type 1 (FontFile), CFF (FontFile3 Type1C) or OpenType, or not embedded,
// the standard 14 among them. Codes reach glyphs through their glyph
// names, then the program's built-in encoding.

#include "platform/pdf/font/pdfium_simple_font.h"

class CPdfiumType1Font final : public CPdfiumSimpleFont {
 public:
  CPdfiumType1Font(CPdfiumDocument* document, CPdfiumDictionary* fontDict)
      : CPdfiumSimpleFont(document, fontDict, PdfiumFontType::kType1) {}

  CPdfiumType1Font* AsType1Font() override { return this; }
  // True for Subtype MMType1.
  bool IsMultipleMaster() const { return GetSubtype() == "MMType1"; }

 private:
  bool Load() override;
  void MapGlyphs() override;
};
