/*
 * Adds a child element and wraps it in a handle on the same document.
 */
#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

CXmlNode CElement::AddElement(std::string_view name) const {
  // AddChild is called on a copy of the handle, which lets this method stay const.
  CXmlNode parent = node_;
  XmlNodeRecord* child = parent.AddChild(name);
  return child ? CXmlNode(parent.GetDocument(), child) : CXmlNode();
}

}  // namespace hwpx::owpml
