#pragma once

// Bullets drawn without text: a list's bullet in a Type 3 font (TeX's
// bitmap fonts, a bullet named a136 that maps to no character) is known by
// its shape, so that it can be written as the bullet it draws.

#include <cstdint>

class CPdfiumFont;

// Whether the glyph of `code` in a Type 3 font is a bullet: its procedure
// draws one filled small disc or square, a filled path of one figure or an
// image mask filled row by row in one run (no hole, so no ring) over most
// of its box, and the glyph stands off the baseline around the middle of
// the x-height, about as wide as high. False for other fonts and for
// glyphs that cannot be loaded.
bool IsBulletGlyph(CPdfiumFont& font, uint32_t code);
