#pragma once

// vml::CTextpath: v:textpath, text laid along a shape's path.

#include <string>

#include "writers/docx/wml/element.h"

namespace vml {

class CTextpath : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:textpath.
  explicit CTextpath(CXmlDocument* document) : CElement(document, "v:textpath") {}

  void SetStyle(const std::wstring& style);
  void SetString(const std::wstring& text);
};

}  // namespace vml
