/*
 * Writes the attributes of one border line, each setter turning a number or flag into the text
 * form its attribute needs.
 */
#include "writers/docx/wml/border.h"

#include "writers/docx/wml/enumerations.h"

namespace wml {

void CBorder::SetVal(uint32_t style) { SetAttributeString("w:val", BorderName(style)); }

// With automatic set the three channels have no effect; otherwise 18, 52, 86 gives "123456".
void CBorder::SetColor(bool automatic, uint8_t red, uint8_t green, uint8_t blue) {
  SetAttributeHexColor("w:color", automatic, red, green, blue);
}

void CBorder::SetThemeColor(uint32_t color) {
  SetAttributeString("w:themeColor", ThemeColorName(color));
}

// Always two digits: 5 is written "05" and 51 is written "33".
void CBorder::SetThemeTint(uint8_t tint) { SetAttributeUcharHex("w:themeTint", tint); }

void CBorder::SetThemeShade(uint8_t shade) { SetAttributeUcharHex("w:themeShade", shade); }

// The units differ from w:space: 12 here is a line of 1.5 points, while a space of 12 is 12
// points.
void CBorder::SetSz(int32_t size) { SetAttributeInt("w:sz", size); }

void CBorder::SetSpace(int32_t space) { SetAttributeInt("w:space", space); }

void CBorder::SetShadow(bool on) { SetAttributeOnOff("w:shadow", on); }

void CBorder::SetFrame(bool on) { SetAttributeOnOff("w:frame", on); }

}  // namespace wml
