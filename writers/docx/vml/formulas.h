#pragma once

// vml::CFormulas: v:formulas, the equations of a shape's geometry.

#include <string_view>

#include "writers/docx/wml/element.h"

namespace vml {

class CFormulas : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:formulas.
  explicit CFormulas(CXmlDocument* document) : CElement(document, "v:formulas") {}

  // A new v:f with eqn, after the earlier ones.
  void AddF(std::string_view equation);
};

}  // namespace vml
