/*
 * Builds the w:styles root with its namespaces and hands out styles that it also keeps.
 */
#include "writers/docx/wml/styles.h"

#include "writers/docx/wml/part_namespaces.h"
#include "writers/docx/wml/style.h"

namespace wml {

CStyles::CStyles(CXmlDocument* document, XmlNodeRecord* node) : CElement(document, node) {
  SetNamespaces();
}

CStyles::CStyles(CXmlDocument* document) : CElement(document, "w:styles") { SetNamespaces(); }

void CStyles::SetNamespaces() { WritePartNamespaces(*this); }

// A failed node returns before styles_ is touched, so the list holds no empty entries.
std::shared_ptr<CStyle> CStyles::AddStyle(uint32_t type) {
  XmlNodeRecord* node = AddChildInOrder("w:style", false);
  if (!node) return nullptr;
  auto style = std::make_shared<CStyle>(GetDocument(), node, type);
  styles_.push_back(style);
  return style;
}

}  // namespace wml
