#pragma once

// CPdfiumTrueTypeFont: a simple TrueType font, embedded (FontFile2) or
// not. A symbolic font's codes go through the (3,0) character map at
// 0xF000 + code, then (1,0); a non-symbolic font's glyph names go through
// (3,1) by their Unicode, then (1,0) by their Mac Roman code, then the
// post table's names.

#include "platform/pdf/font/pdfium_simple_font.h"

class CPdfiumTrueTypeFont final : public CPdfiumSimpleFont {
 public:
  CPdfiumTrueTypeFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict)
      : CPdfiumSimpleFont(document, fontDict, PdfiumFontType::kTrueType) {}

  CPdfiumTrueTypeFont* AsTrueTypeFont() override { return this; }
  // A symbolic font that is not embedded and declares no encoding has no
  // names for its codes; its substitute draws each code as the character
  // of that number, and that character is the code's text.
  CPdfiumWideString UnicodeFromCharCode(uint32_t code) const override;

 private:
  bool Load() override;
  void MapGlyphs() override;
  // The glyph of a code through its glyph name, by the character maps the
  // face has.
  uint32_t GlyphByName(uint8_t code) const;
  // The glyph of a code read directly in the face's symbol or Mac maps.
  uint32_t GlyphByCode(uint8_t code) const;
};
