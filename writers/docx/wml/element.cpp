#include "writers/docx/wml/element.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/docx/wml/schema_order.h"

namespace wml {

CElement::CElement(CXmlDocument* document, std::string_view name)
    : CXmlNode(CXmlNode::NewElement(document, name)) {}

XmlNodeRecord* CElement::AddChildInOrder(std::string_view name, bool unique) {
  if (!GetNode() || !GetDocument()) return nullptr;
  const uint16_t key = ChildOrderKey(GetName(), name);
  // Children stand in key order, so a child whose place is at the end is
  // appended at once (a run of a page holds every floating object of the
  // page).
  XmlNodeRecord* last = GetNode()->last_node();
  if (!unique && (!last || GetDocument()->GetOrderKey(last) <= key)) {
    XmlNodeRecord* node = AddChild(name, false);
    if (node) GetDocument()->SetOrderKey(node, key);
    return node;
  }
  return AddChildOrdered(name, unique, key);
}

XmlNodeRecord* CElement::GetOrAddChildInOrder(std::string_view name) {
  if (XmlNodeRecord* found = FindChild(name)) return found;
  return AddChildInOrder(name, true);
}

void CElement::LinkChildInOrder(const std::shared_ptr<CXmlNode>& child, bool unique) {
  if (!child || !child->GetNode() || !GetNode()) return;
  InsertChildOrderedNode(child, unique, ChildOrderKey(GetName(), child->GetName()));
}

XmlNodeRecord* CElement::AddValueChild(std::string_view name) {
  return AddChildInOrder(name, true);
}

void CElement::AddTextValue(std::string_view name, std::string_view value,
                            std::string_view attribute) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeString(attribute, value);
}

void CElement::AddWideValue(std::string_view name, std::wstring_view value,
                            std::string_view attribute) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeW(attribute, value);
}

void CElement::AddDecimalValue(std::string_view name, int32_t value, std::string_view attribute) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeInt(attribute, value);
}

void CElement::AddOnOffValue(std::string_view name, bool value) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeOnOff("w:val", value);
}

void CElement::AddDigitValue(std::string_view name, bool value) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeDigit("w:val", value ? 1 : 0);
}

void CElement::AddLongHexValue(std::string_view name, uint32_t value) {
  CXmlNode(GetDocument(), AddValueChild(name)).SetAttributeLongHex("w:val", value);
}

CXmlNode CElement::GroupChild(std::string_view name) {
  return CXmlNode(GetDocument(), GetOrAddChildInOrder(name));
}

CXmlNode CElement::FindGrandchild(std::string_view container, std::string_view name) const {
  CXmlNode box(GetDocument(), FindChild(container));
  return CXmlNode(GetDocument(), box.FindChild(name));
}

void SetContainedElement(CElement& parent, std::string_view container,
                         const std::shared_ptr<CXmlNode>& child) {
  CElement box(parent.GetDocument(), parent.GetOrAddChildInOrder(container));
  box.LinkChildInOrder(child, true);
}

}  // namespace wml
