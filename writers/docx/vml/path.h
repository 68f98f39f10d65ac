#pragma once

// vml::CPath: v:path, the path settings of a shape.

#include <cstdint>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace vml {

class CPath : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:path.
  explicit CPath(CXmlDocument* document) : CElement(document, "v:path") {}

  // Flags, "true" or "false".
  void SetArrowok(bool on);
  void SetExtrusionok(bool on);
  void SetFillok(bool on);
  void SetInsetpenok(bool on);
  void SetShadowok(bool on);
  void SetStrokeok(bool on);
  void SetTextpathok(bool on);
  // gradientshapeok, "t" or "f".
  void SetGradientshapeok(bool on);
  // o:connecttype: custom, none, rect, segments.
  void SetConnecttype(uint32_t type);
  // Texts, written unchanged.
  void SetConnectangles(std::string_view value);
  void SetConnectlocs(std::string_view value);
  void SetId(std::string_view value);
  void SetLimo(std::string_view value);
  void SetTextboxrect(std::string_view value);
  void SetV(std::string_view value);
};

}  // namespace vml
