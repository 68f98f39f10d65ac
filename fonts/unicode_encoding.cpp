/*
 * Both measurements go from code point to code to glyph index to the program's own metrics, and a
 * missing program, a negative advance or a box the program cannot give comes out as zeros.
 */
#include "fonts/unicode_encoding.h"

#include <algorithm>

#include "fonts/embed/unicode_glyph.h"
#include "platform/pdf/font/pdfium_font_file.h"

uint32_t CUnicodeEncoding::GlyphFromCharCode(uint32_t code) const {
  return program_ ? LookupUnicodeGlyph(program_->GetFace(), code) : 0;
}

uint32_t CUnicodeEncoding::GetWidth(uint32_t codePoint) const {
  if (!program_) return 0;
  return static_cast<uint32_t>(std::max(0, program_->GetGlyphWidth(GlyphFromCharCode(CharCodeFromUnicode(codePoint)))));
}

CPdfiumIntRect CUnicodeEncoding::GetBBox(uint32_t codePoint) const {
  if (!program_) return {};
  return program_->GetGlyphBBox(GlyphFromCharCode(CharCodeFromUnicode(codePoint))).value_or(CPdfiumIntRect{});
}
