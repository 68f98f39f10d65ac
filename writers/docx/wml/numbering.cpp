#include "writers/docx/wml/numbering.h"

#include "writers/docx/wml/abstract_num.h"
#include "writers/docx/wml/num.h"
#include "writers/ooxml/namespace_uris.h"

namespace wml {

CNumbering::CNumbering(CXmlDocument* document, XmlNodeRecord* node) : CElement(document, node) {
  WriteNamespaces();
}

CNumbering::CNumbering(CXmlDocument* document) : CElement(document, "w:numbering") {
  WriteNamespaces();
}

void CNumbering::WriteNamespaces() {
  SetAttributeString("xmlns:ve", ooxml::ns::kMc);
  SetAttributeString("xmlns:o", ooxml::ns::kO);
  SetAttributeString("xmlns:r", ooxml::ns::kR);
  SetAttributeString("xmlns:m", ooxml::ns::kM);
  SetAttributeString("xmlns:v", ooxml::ns::kV);
  SetAttributeString("xmlns:wp", ooxml::ns::kWp);
  SetAttributeString("xmlns:w10", ooxml::ns::kW10);
  SetAttributeString("xmlns:w", ooxml::ns::kW);
  SetAttributeString("xmlns:wne", ooxml::ns::kWne);
}

std::shared_ptr<CAbstractNum> CNumbering::AddAbstractNum() {
  auto id = static_cast<int32_t>(GetChildren("w:abstractNum").size());
  XmlNodeRecord* node = AddChildInOrder("w:abstractNum", false);
  if (!node) return nullptr;
  return std::make_shared<CAbstractNum>(GetDocument(), node, id);
}

std::shared_ptr<CNum> CNumbering::AddNum() {
  auto id = static_cast<int32_t>(GetChildren("w:num").size()) + 1;
  XmlNodeRecord* node = AddChildInOrder("w:num", false);
  if (!node) return nullptr;
  return std::make_shared<CNum>(GetDocument(), node, id);
}

}  // namespace wml
