/*
 * Finds a glyph index by trying one code point after another in the charmap it has just selected,
 * stopping at the first nonzero index.
 */
#include "fonts/embed/unicode_glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

constexpr uint32_t kSymbolArea = 0xF000;
constexpr uint32_t kMidlineEllipsis = 0x22EF;
constexpr uint32_t kEllipsis = 0x2026;

}  // namespace

uint32_t LookupUnicodeGlyph(FT_FaceRec_* face, uint32_t character) {
  if (!face) return 0;
  // Other users of a shared face select other maps between lookups.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  if (FT_UInt glyph = FT_Get_Char_Index(face, character)) return glyph;
  // Keeps the sum from wrapping: 0x41 is retried as 0xF041, but 0xFFFF1000 would wrap to 0.
  if (character <= 0xFFFFFFFFu - kSymbolArea) {
    if (FT_UInt glyph = FT_Get_Char_Index(face, character + kSymbolArea)) return glyph;
  }
  if (character == kMidlineEllipsis) return FT_Get_Char_Index(face, kEllipsis);
  return 0;
}
