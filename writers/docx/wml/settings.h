#pragma once

// wml::CSettings: the w:settings root of the settings part; it writes the
// root's namespace declarations. The default content adds the settings'
// children through AddChildInOrder, which keeps the w:settings sequence.

#include "writers/docx/wml/element.h"

namespace wml {

class CSettings : public CElement {
 public:
  // Both write the declarations (SetNamespaces) after taking the node.
  CSettings(CXmlDocument* document, XmlNodeRecord* node);
  // A new, unattached w:settings.
  explicit CSettings(CXmlDocument* document);

  // The twelve declarations and mc:Ignorable "w14 w15 w16se w16cid", each
  // replacing an earlier attribute of its name.
  void SetNamespaces();
};

}  // namespace wml
