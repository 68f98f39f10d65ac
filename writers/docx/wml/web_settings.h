#pragma once

// wml::CWebSettings: the w:webSettings root of the web settings part, with
// its namespace declarations and nothing inside.

#include "writers/docx/wml/element.h"

namespace wml {

class CWebSettings : public CElement {
 public:
  // Both write the declarations (WriteNamespaces).
  CWebSettings(CXmlDocument* document, XmlNodeRecord* node);
  // A new, unattached w:webSettings.
  explicit CWebSettings(CXmlDocument* document);

  // The seven declarations and mc:Ignorable "w14 w15 w16se w16cid", each
  // replacing an earlier attribute of its name.
  void WriteNamespaces();
};

}  // namespace wml
