#pragma once

// The glyph of a character in a FreeType face, the way the font layer
// looks characters up when it embeds or tests a face.

#include <cstdint>

struct FT_FaceRec_;

// The glyph of `character` in the face's Unicode map (the symbol map when
// the face has none); else of character + 0xF000, where symbol fonts put
// their glyphs; else, for U+22EF, of U+2026. 0 for none or a null face.
uint32_t LookupUnicodeGlyph(FT_FaceRec_* face, uint32_t character);
