#include "layout/model/text_style.h"

#include <cmath>

#include "layout/model/text_word.h"

namespace {

// Colours match when neither is set, or both are and the platform calls
// them equal (same space, same components).
bool SameColor(const CPdfiumColor& a, const CPdfiumColor& b) {
  if (!a.HasBuffer() && !b.HasBuffer()) return true;
  return a.HasBuffer() && b.HasBuffer() && a == b;
}

}  // namespace

bool IsSameTextStyle(const CTextWord& a, const CTextWord& b) {
  return a.fontName == b.fontName && a.secondFontName == b.secondFontName &&
         std::fabs(a.fontSize - b.fontSize) < 1.1920929e-7f && a.vertical == b.vertical &&
         SameColor(a.textColor, b.textColor) && SameColor(a.secondTextColor, b.secondTextColor) &&
         SameColor(a.backgroundColor, b.backgroundColor) && a.enclosure == b.enclosure;
}
