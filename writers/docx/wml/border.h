#pragma once

// wml::CBorder: every element of the border type (the sides and inner lines
// of w:pBdr, w:pgBorders, w:tblBorders, w:tcBorders); its name is chosen by
// the container that makes it. Attributes stand in the order of the calls.

#include <cstdint>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CBorder : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached border element `name` (such as "w:top").
  CBorder(CXmlDocument* document, std::string_view name) : CElement(document, name) {}

  // w:val from the border table: 0 "single", anything else empty.
  void SetVal(uint32_t style);
  // w:color: "auto" with `automatic`, else RRGGBB.
  void SetColor(bool automatic, uint8_t red, uint8_t green, uint8_t blue);
  // w:themeColor: ST_ThemeColor, "none" past the end.
  void SetThemeColor(uint32_t color);
  // w:themeTint, w:themeShade: two hexadecimal digits.
  void SetThemeTint(uint8_t tint);
  void SetThemeShade(uint8_t shade);
  // w:sz in eighths of a point, w:space in points.
  void SetSz(int32_t size);
  void SetSpace(int32_t space);
  // w:shadow, w:frame: "on" or "off".
  void SetShadow(bool on);
  void SetFrame(bool on);
};

}  // namespace wml
