/*
 * Builds the font table root, whose constructors write the namespaces before any font is added,
 * and keeps the wrappers of added fonts.
 */
#include "writers/docx/wml/fonts.h"

#include "writers/docx/wml/font.h"
#include "writers/docx/wml/part_namespaces.h"

namespace wml {

CFonts::CFonts(CXmlDocument* document, XmlNodeRecord* node) : CElement(document, node) {
  WriteNamespaces();
}

CFonts::CFonts(CXmlDocument* document) : CElement(document, "w:fonts") { WriteNamespaces(); }

void CFonts::WriteNamespaces() { WritePartNamespaces(*this); }

std::shared_ptr<CFont> CFonts::AddFont(const std::wstring& name) {
  XmlNodeRecord* node = AddChildInOrder("w:font", false);
  if (!node) return nullptr;
  auto font = std::make_shared<CFont>(GetDocument(), node, name);
  // Reached only with a node, so AddFont never stores an empty pointer.
  fonts_.push_back(font);
  return font;
}

}  // namespace wml
