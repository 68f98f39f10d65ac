#pragma once

// Measuring one character item of a text object. An item is the platform's
// {code, x, y}: its origin in text space relative to the object's
// position; for a vertical CID font the platform has moved it by the
// glyph's vertical origin (vx, vy, in thousandths of the em), which
// AddVerticalOrigin adds back to give the pen point on the vertical
// baseline. Widths are in thousandths of text space; an advance is width /
// 1000 x font size. A null font measures as an empty glyph with no
// advance.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_text_object.h"

class CPdfiumCIDFont;
class CPdfiumFont;

using TextCharItem = CPdfiumTextObject::ItemInfo;

// The horizontal width of `code`: the font's width, or, when that is
// exactly 0 or 1000, the width of the code's glyph in the font program if
// that is not 0. 0 without a font.
float GetHorizontalCharWidth(CPdfiumFont* font, uint32_t code);
// The width along the writing direction: the vertical advance of the
// code's CID for a vertical CID font (usually negative), else the
// horizontal width.
float GetWritingCharWidth(CPdfiumFont* font, const CPdfiumCIDFont* cidFont, bool vertical, uint32_t code);

// Moves the item's point to the pen position after the character, with
// the text object's size and spacings (no spacing when `isLast`).
void AdvanceCharItem(TextCharItem* item, const CPdfiumTextObject* text, CPdfiumFont* font,
                     const CPdfiumCIDFont* cidFont, bool vertical, bool isLast);

// The box of one character in text space: its glyph box cut at the
// advance, extended to the pen point after it (spacings included unless
// `isLast`). `offset` is the item's position entry.
CPdfiumRect GetCharItemBox(const TextCharItem& item, bool isLast, CPdfiumFont* font, const CPdfiumCIDFont* cidFont,
                           bool vertical, float offset, float size, float wordSpacing, float charSpacing);

// The glyph's box scaled into text space (`scale` = size / 1000), moved by
// `offset` along the writing direction and, for a vertical CID font,
// relative to the vertical origin; normalised. Empty at the offset
// without a font.
CPdfiumRect GetGlyphBoxInTextSpace(uint32_t code, CPdfiumFont* font, const CPdfiumCIDFont* cidFont, bool vertical,
                                   float offset, float scale);

// The item's point mapped through `m`.
CPdfiumPoint TransformCharPosition(const CPdfiumMatrix& m, const TextCharItem& item);
// Adds the vertical origin of the item's CID (x size / 1000) to its point
// for a vertical CID font; nothing otherwise.
void AddVerticalOrigin(TextCharItem* item, CPdfiumFont* font, float size);
// The item's point.
CPdfiumPoint GetItemOrigin(const TextCharItem& item);
