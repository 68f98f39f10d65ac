#include "pdf/model/text_char_item.h"

#include <algorithm>

#include "pdf/model/text_object_font.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"

namespace {

// The spacing after a character that is not the last: character spacing,
// plus word spacing for a one-byte code 32.
float SpacingAfter(uint32_t code, CPdfiumFont* font, const CPdfiumCIDFont* cidFont, float wordSpacing,
                   float charSpacing) {
  float spacing = charSpacing;
  if (code == 32 && (!cidFont || font->GetCharSize(32) == 1)) spacing += wordSpacing;
  return spacing;
}

// The pen point after the character whose point is `item`.
CPdfiumPoint EndPoint(TextCharItem item, CPdfiumFont* font, const CPdfiumCIDFont* cidFont, bool vertical,
                      float size, float spacing) {
  const float advance = GetWritingCharWidth(font, cidFont, vertical, item.code) / 1000.0f * size;
  if (!vertical) return {item.x + advance + spacing, item.y};
  if (cidFont) AddVerticalOrigin(&item, font, size);
  return {item.x, item.y + advance + spacing};
}

}  // namespace

float GetHorizontalCharWidth(CPdfiumFont* font, uint32_t code) {
  if (!font) return 0.0f;
  int width = font->GetCharWidthF(code);
  if (width == 0 || width == 1000) {
    const int glyphWidth = font->GetCharTypeWidth(code);
    if (glyphWidth != 0) width = glyphWidth;
  }
  return static_cast<float>(width);
}

float GetWritingCharWidth(CPdfiumFont* font, const CPdfiumCIDFont* cidFont, bool vertical, uint32_t code) {
  if (!font) return 0.0f;
  if (vertical && cidFont) {
    return static_cast<float>(cidFont->GetVertWidth(static_cast<uint16_t>(cidFont->CIDFromCharCode(code))));
  }
  return GetHorizontalCharWidth(font, code);
}

void AdvanceCharItem(TextCharItem* item, const CPdfiumTextObject* text, CPdfiumFont* font,
                     const CPdfiumCIDFont* cidFont, bool vertical, bool isLast) {
  const float spacing =
      isLast ? 0.0f
             : SpacingAfter(item->code, font, cidFont, text->textState.GetWordSpace(), text->textState.GetCharSpace());
  const CPdfiumPoint end = EndPoint(*item, font, cidFont, vertical, text->GetFontSize(), spacing);
  item->x = end.x;
  item->y = end.y;
}

CPdfiumRect GetCharItemBox(const TextCharItem& item, bool isLast, CPdfiumFont* font, const CPdfiumCIDFont* cidFont,
                           bool vertical, float offset, float size, float wordSpacing, float charSpacing) {
  CPdfiumRect box = GetGlyphBoxInTextSpace(item.code, font, cidFont, vertical, offset, size / 1000.0f);
  if (!font) return box;
  const float advance = GetWritingCharWidth(font, cidFont, vertical, item.code) / 1000.0f * size;
  if (vertical) {
    box.bottom = std::max(box.bottom, offset + advance);
  } else {
    box.right = std::min(box.right, offset + advance);
  }
  const float spacing = isLast ? 0.0f : SpacingAfter(item.code, font, cidFont, wordSpacing, charSpacing);
  const CPdfiumPoint end = EndPoint(item, font, cidFont, vertical, size, spacing);
  box.Union(CPdfiumRect::FromLRBT(end.x, end.x, end.y, end.y));
  return box;
}

CPdfiumRect GetGlyphBoxInTextSpace(uint32_t code, CPdfiumFont* font, const CPdfiumCIDFont* cidFont, bool vertical,
                                   float offset, float scale) {
  if (!font) return vertical ? CPdfiumRect::FromLRBT(0, 0, offset, offset) : CPdfiumRect::FromLRBT(offset, offset, 0, 0);
  const CPdfiumIntRect glyph = font->GetCharBBox(code);
  CPdfiumRect box;
  if (vertical && cidFont) {
    int vx = 0, vy = 0;
    cidFont->GetVertOrigin(static_cast<uint16_t>(cidFont->CIDFromCharCode(code)), &vx, &vy);
    box = CPdfiumRect::FromLRBT(static_cast<float>(glyph.left - vx) * scale, static_cast<float>(glyph.right - vx) * scale,
                                static_cast<float>(glyph.bottom - vy) * scale + offset,
                                static_cast<float>(glyph.top - vy) * scale + offset);
  } else {
    box = CPdfiumRect::FromLRBT(static_cast<float>(glyph.left) * scale + offset,
                                static_cast<float>(glyph.right) * scale + offset,
                                static_cast<float>(glyph.bottom) * scale, static_cast<float>(glyph.top) * scale);
  }
  box.Normalize();
  return box;
}

CPdfiumPoint TransformCharPosition(const CPdfiumMatrix& m, const TextCharItem& item) {
  return m.Transform(GetItemOrigin(item));
}

void AddVerticalOrigin(TextCharItem* item, CPdfiumFont* font, float size) {
  if (!IsVerticalCIDFont(font)) return;
  int vx = 0, vy = 0;
  font->GetVertOrigin(static_cast<uint16_t>(font->CIDFromCharCode(item->code)), &vx, &vy);
  item->x += static_cast<float>(vx) * size / 1000.0f;
  item->y += static_cast<float>(vy) * size / 1000.0f;
}

CPdfiumPoint GetItemOrigin(const TextCharItem& item) { return {item.x, item.y}; }
