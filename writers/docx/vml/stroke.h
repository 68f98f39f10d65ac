#pragma once

// vml::CStroke: v:stroke, the outline of a shape.

#include <cstdint>

#include "writers/docx/wml/element.h"

namespace vml {

class CStroke : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:stroke.
  explicit CStroke(CXmlDocument* document) : CElement(document, "v:stroke") {}

  // joinstyle: bevel, miter, round.
  void SetJoinstyle(uint32_t style);
};

}  // namespace vml
