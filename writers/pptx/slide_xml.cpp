/*
 * Links a finished root under the document node and unlinks elements from whatever parent holds
 * them.
 */
#include "writers/pptx/slide_xml.h"

#include <rapidxml/rapidxml.hpp>

void AppendRootElement(CXmlDocument* document, const CXmlNode& root) {
  CXmlNode(document, document->GetNode()).AppendChild(root.GetNode());
}

void DetachElement(const CXmlNode& element) {
  XmlNodeRecord* node = element.GetNode();
  // rapidxml removes a node only through its actual parent.
  if (node && node->parent()) node->parent()->remove_node(node);
}
