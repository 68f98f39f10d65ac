/*
 * Builds a list definition: each constructor stores the id and writes it as an attribute at once,
 * so GetId and the XML agree from the start.
 */
#include "writers/docx/wml/abstract_num.h"

#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/lvl.h"

namespace wml {

CAbstractNum::CAbstractNum(CXmlDocument* document, XmlNodeRecord* node, int32_t id)
    : CElement(document, node), id_(id) {
  SetAttributeInt("w:abstractNumId", id);
}

CAbstractNum::CAbstractNum(CXmlDocument* document, int32_t id)
    : CElement(document, "w:abstractNum"), id_(id) {
  SetAttributeInt("w:abstractNumId", id);
}

void CAbstractNum::AddMultiLevelType(uint32_t type) {
  AddTextValue("w:multiLevelType", MultiLevelTypeName(type));
}

// Levels are not unique children, so two calls with the same number give two w:lvl elements. The
// result is null when no node could be made.
std::shared_ptr<CLvl> CAbstractNum::AddLvl(int32_t level) {
  XmlNodeRecord* node = AddChildInOrder("w:lvl", false);
  if (!node) return nullptr;
  return std::make_shared<CLvl>(GetDocument(), node, level);
}

}  // namespace wml
