/*
 * Adds single-attribute children and takes nodes out of a rapidxml tree by relinking them;
 * rapidxml's remove_node frees nothing, as the memory belongs to the document's pool.
 */
#include "writers/docx/docx_wml_values.h"

#include <rapidxml/rapidxml.hpp>

CXmlNode AddValueChild(wml::CElement& parent, std::string_view name, std::string_view value,
                       std::string_view attribute) {
  CXmlNode child(parent.GetDocument(), parent.AddChildInOrder(name, true));
  child.SetAttributeString(attribute, value);
  return child;
}

void UnlinkNode(const CXmlNode& node) {
  XmlNodeRecord* record = node.GetNode();
  if (record && record->parent()) record->parent()->remove_node(record);
}

void UnwrapNode(XmlNodeRecord* node) {
  XmlNodeRecord* parent = node ? node->parent() : nullptr;
  if (!parent) return;
  while (XmlNodeRecord* child = node->first_node()) {
    // Unlinked first, because rapidxml inserts only nodes without a parent. Inserting before
    // `node` each time keeps the order: A, then B, then `node`.
    node->remove_node(child);
    parent->insert_node(node, child);
  }
  parent->remove_node(node);
}
