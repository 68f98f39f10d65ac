#pragma once

// wml::CShading: w:shd, the shading of a paragraph, run, table or cell; a
// handle whose attributes (w:val, w:color, w:fill) the caller writes.

#include "writers/docx/wml/element.h"

namespace wml {

class CShading : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:shd.
  explicit CShading(CXmlDocument* document) : CElement(document, "w:shd") {}
};

}  // namespace wml
