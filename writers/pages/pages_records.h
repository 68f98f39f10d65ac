#pragma once

// The property records the Pages builders fill and the part writers read:
// one current record of each kind lives in the document model and
// describes the drawable, paragraph or run being built.

#include <cstdint>
#include <string>

namespace pages {

struct PagesGraphicProperties {
  uint8_t fillRed = 0, fillGreen = 0, fillBlue = 0, fillAlpha = 255;
  uint8_t fillFlag = 0;
  int32_t strokeKind = 0;
  uint8_t strokeRed = 0, strokeGreen = 0, strokeBlue = 0, strokeAlpha = 255;
  float strokeWidth = 0.0f;
  uint8_t strokeColorFlag = 0;
  // 0.0 to 1.0; a fraction is kept as it is.
  float opacity = 1.0f;
  bool operator==(const PagesGraphicProperties&) const = default;
};

// Points, degrees for the angle.
struct PagesDrawableGeometry {
  float naturalWidth = 0, naturalHeight = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  float angle = 0;
  float x = 0, y = 0;
  int32_t order = 0;
};

// Points; alignment 0 left, 1 centre, 2 right, 3 justified.
struct PagesParagraphProperties {
  float lineSpacing = 0, spaceBefore = 0, spaceAfter = 0;
  float firstLineIndent = 0, leftIndent = 0, rightIndent = 0;
  int32_t alignment = 0;
  bool operator==(const PagesParagraphProperties&) const = default;
};

// Flags: 1 bold, 2 italic, 4 underline, 8 strike-through. Font size and
// tracking in points; colours with alpha (all zero: none).
struct PagesCharacterProperties {
  uint32_t flags = 0;
  std::wstring fontName;
  float fontSize = 0;
  uint8_t color[4] = {0, 0, 0, 0};
  uint8_t background[4] = {0, 0, 0, 0};
  float tracking = 0;
  bool operator==(const PagesCharacterProperties&) const = default;
};

// The largest page width and height seen, in points.
struct PagesPageSize {
  float width = 0;
  float height = 0;
};

}  // namespace pages
