/*
 * Sets up a small XML tree for a test and turns its nodes into short strings, so that one
 * comparison covers names, attributes and order. The versions taking a CXmlNode fetch its raw node
 * and pass it on. A null node reads "(null)", which keeps a missing element apart from an empty
 * one.
 */
#include "tests/writers/pptx/dml/element_test_util.h"

#include <rapidxml/rapidxml.hpp>

#include "tests/writers/ooxml/xml_test_util.h"

namespace vantrel::testing {

// The root is allocated from the document, so the document must stay declared before it in the
// struct.
ElementFixture::ElementFixture(std::string_view rootName)
    : root(CXmlNode::NewElement(&document, rootName)) {
  document.GetNode()->append_node(root.GetNode());
}

std::string ChildNames(const XmlNodeRecord* node) {
  if (!node) return "(null)";
  std::string names;
  for (XmlNodeRecord* child = node->first_node(); child; child = child->next_sibling()) {
    // Text and other non-element nodes are skipped; ValueOf covers text.
    if (child->type() != rapidxml::node_element) continue;
    if (!names.empty()) names += ' ';
    // The explicit size matters because rapidxml strings need not end in a zero.
    names.append(child->name(), child->name_size());
  }
  return names;
}

std::string ChildNames(const CXmlNode& node) { return ChildNames(node.GetNode()); }

std::string Attributes(const XmlNodeRecord* node) {
  if (!node) return "(null)";
  std::string text;
  for (auto* a = node->first_attribute(); a; a = a->next_attribute()) {
    if (!text.empty()) text += ' ';
    text.append(a->name(), a->name_size());
    text += "=\"";
    text.append(a->value(), a->value_size());
    text += '"';
  }
  return text;
}

std::string Attributes(const CXmlNode& node) { return Attributes(node.GetNode()); }

std::string ValueOf(const XmlNodeRecord* node) {
  return node ? std::string(node->value(), node->value_size()) : "(null)";
}

std::string Printed(const CXmlNode& node) { return PrintToString(node.GetNode()); }

XmlNodeRecord* Child(const CXmlNode& node, std::string_view name) { return node.FindChild(name); }

}  // namespace vantrel::testing
