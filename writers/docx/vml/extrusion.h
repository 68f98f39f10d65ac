#pragma once

// vml::CExtrusion: o:extrusion, the three-dimensional effect of a shape.

#include <cstdint>

#include "writers/docx/wml/element.h"

namespace vml {

class CExtrusion : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached o:extrusion.
  explicit CExtrusion(CXmlDocument* document) : CElement(document, "o:extrusion") {}

  // v:ext: backwardCompatible, edit, view.
  void SetExt(uint32_t ext);
  // autorotationcenter, "t" or "f".
  void SetAutorotationcenter(bool on);
};

}  // namespace vml
