/*
 * Builds the numbering root and hands out ids by counting the children already there, so no
 * counter is kept and wrappers over one root agree.
 */
#include "writers/docx/wml/numbering.h"

#include "writers/docx/wml/abstract_num.h"
#include "writers/docx/wml/num.h"
#include "writers/docx/wml/part_namespaces.h"

namespace wml {

CNumbering::CNumbering(CXmlDocument* document, XmlNodeRecord* node) : CElement(document, node) {
  WriteNamespaces();
}

CNumbering::CNumbering(CXmlDocument* document) : CElement(document, "w:numbering") {
  WriteNamespaces();
}

void CNumbering::WriteNamespaces() {
  WriteStoryPartNamespaces(*this, "xmlns:ve");
}

std::shared_ptr<CAbstractNum> CNumbering::AddAbstractNum() {
  // Counted before the new child goes in, so the first gets 0.
  auto id = static_cast<int32_t>(GetChildren("w:abstractNum").size());
  XmlNodeRecord* node = AddChildInOrder("w:abstractNum", false);
  if (!node) return nullptr;
  return std::make_shared<CAbstractNum>(GetDocument(), node, id);
}

std::shared_ptr<CNum> CNumbering::AddNum() {
  // With two present the new one gets 3; starting at 1 keeps clear of 0, which in a paragraph's
  // w:numId means no numbering.
  auto id = static_cast<int32_t>(GetChildren("w:num").size()) + 1;
  XmlNodeRecord* node = AddChildInOrder("w:num", false);
  if (!node) return nullptr;
  return std::make_shared<CNum>(GetDocument(), node, id);
}

}  // namespace wml
