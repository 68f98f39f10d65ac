#pragma once

// The holders among the table elements that offer nothing but their
// construction: wml::CTableRowProperties (w:trPr), whose children the
// callers add through AddChildInOrder (w:trHeight and its like);
// wml::CTablePropertyExceptions (w:tblPrEx) and wml::CTableStyleProperties
// (w:tblStylePr).

#include "writers/docx/wml/element.h"

namespace wml {

class CTableRowProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:trPr.
  explicit CTableRowProperties(CXmlDocument* document) : CElement(document, "w:trPr") {}
};

class CTablePropertyExceptions : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:tblPrEx.
  explicit CTablePropertyExceptions(CXmlDocument* document) : CElement(document, "w:tblPrEx") {}
};

class CTableStyleProperties : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:tblStylePr.
  explicit CTableStyleProperties(CXmlDocument* document) : CElement(document, "w:tblStylePr") {}
};

}  // namespace wml
