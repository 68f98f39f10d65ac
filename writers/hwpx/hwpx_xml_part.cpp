/*
 * Builds the root element, attaches it to the part's document and keeps a handle on it for derived
 * parts to fill.
 */
#include "writers/hwpx/hwpx_xml_part.h"

#include <utility>

#include "writers/hwpx_iterator/model/owpml_namespaces.h"

namespace hwpx {

CHwpxXmlPart::CHwpxXmlPart(std::wstring folder, std::wstring name, std::string_view rootName, bool namespaces)
    : COpcPart(std::move(folder), std::move(name)) {
  CXmlNode root = CXmlNode::NewElementCopy(GetDocument(), rootName);
  // Declared before the constructor returns, so the namespaces precede attributes that derived
  // parts add.
  if (namespaces) {
    for (const auto& space : hwpx_iterator::kOwpmlRootNamespaces) root.SetAttributeString(space.attribute, space.uri);
  }
  CXmlNode(GetDocument(), GetDocument()->GetNode()).AppendChild(root.GetNode());
  root_ = owpml::CElement(root);
}

}  // namespace hwpx
