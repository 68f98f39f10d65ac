#pragma once

// wml::CFrameProperties: w:framePr, the text frame of a paragraph; a handle
// without attribute operations (the writer places frames as VML).

#include "writers/docx/wml/element.h"

namespace wml {

class CFrameProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:framePr.
  explicit CFrameProperties(CXmlDocument* document) : CElement(document, "w:framePr") {}
};

}  // namespace wml
