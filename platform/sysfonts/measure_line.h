#pragma once

// Measuring one line of text the way the exporters lay it out: unshaped,
// every character advanced by its glyph plus a kerning of size × -0.001.

#include <string_view>

#include "platform/sysfonts/font.h"

namespace sysfonts {

// The typographic bounds of a line, in points.
struct LineMetrics {
  double width = 0;
  double ascent = 0;    // the largest ascent of the fonts used
  double descent = 0;   // the largest descent, positive
  double leading = 0;   // the largest leading

  // ascent + descent + leading.
  double Height() const { return ascent + descent + leading; }
};

// Measures UTF-32 text in a font. A character the font lacks is measured in
// the first face of fontconfig's fallback order for the font that has it,
// and in the font's missing glyph when none has. All zero for an empty text
// or one holding a surrogate or a value above U+10FFFF.
LineMetrics MeasureLine(const Font& font, std::wstring_view text);

}  // namespace sysfonts
