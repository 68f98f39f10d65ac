#pragma once

// wml::CStyles: the w:styles root of the styles part. It keeps the styles
// added through it, so that they live as long as the root.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/docx/wml/element.h"

namespace wml {

class CStyle;

class CStyles : public CElement {
 public:
  // Both write the namespace declarations (SetNamespaces).
  CStyles(CXmlDocument* document, XmlNodeRecord* node);
  // A new, unattached w:styles.
  explicit CStyles(CXmlDocument* document);

  // The seven declarations and mc:Ignorable "w14 w15 w16se w16cid".
  void SetNamespaces();
  // A new w:style after the earlier ones, of type character (0), numbering
  // (1), paragraph (2) or table (3); empty when no node could be made.
  std::shared_ptr<CStyle> AddStyle(uint32_t type);

 private:
  std::vector<std::shared_ptr<CStyle>> styles_;
};

}  // namespace wml
