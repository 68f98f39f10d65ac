#pragma once

// CUnicodeEncoding: the Unicode encoding of a font program: the character
// code of a code point is the code point itself, and the glyph of a code
// is its glyph in the program's Unicode map (the symbol map and its
// U+F000 area for symbol fonts).

#include <cstdint>

#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumFontFile;

class CUnicodeEncoding {
 public:
  // An encoding over the program (not owned; may be null).
  explicit CUnicodeEncoding(CPdfiumFontFile* program) : program_(program) {}

  uint32_t CharCodeFromUnicode(uint32_t codePoint) const { return codePoint; }
  // 0 when the program has no glyph for the code or there is no program.
  uint32_t GlyphFromCharCode(uint32_t code) const;
  // The advance of the code point's glyph in 1/1000 em; 0 when it does not
  // load.
  uint32_t GetWidth(uint32_t codePoint) const;
  // The box of the code point's glyph in 1/1000 em; zeros when unknown.
  CPdfiumIntRect GetBBox(uint32_t codePoint) const;
  CPdfiumFontFile* GetProgram() const { return program_; }

 private:
  CPdfiumFontFile* program_;
};
