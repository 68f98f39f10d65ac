/*
 * Parses a stored XML text in a scratch document and moves the matching root's content into a live
 * document by deep copy. The root is touched only after parsing succeeded and a match was found,
 * so the early returns leave it as it was.
 */
#include "writers/pptx/embedded_xml.h"

#include <rapidxml/rapidxml.hpp>

#include <vector>

namespace {

// Without data nodes an element's text exists only as its value, which CopyTree carries over. Text
// is trimmed at both ends, so " x " becomes "x".
constexpr int kParseFlags = rapidxml::parse_no_data_nodes | rapidxml::parse_trim_whitespace;

std::string_view NameOf(const XmlNodeRecord* node) { return {node->name(), node->name_size()}; }
std::string_view ValueOf(const XmlNodeRecord* node) { return {node->value(), node->value_size()}; }

// A copy of `source` with its attributes and subtree in `document`.
XmlNodeRecord* CopyTree(CXmlDocument* document, const XmlNodeRecord* source) {
  XmlNodeRecord* copy =
      document->NewNode(static_cast<XmlNodeType>(source->type()), NameOf(source), ValueOf(source));
  for (const XmlAttributeRecord* attribute = source->first_attribute(); attribute;
       attribute = attribute->next_attribute()) {
    copy->append_attribute(document->NewAttribute({attribute->name(), attribute->name_size()},
                                                  {attribute->value(), attribute->value_size()}));
  }
  for (const XmlNodeRecord* child = source->first_node(); child; child = child->next_sibling()) {
    copy->append_node(CopyTree(document, child));
  }
  return copy;
}

}  // namespace

bool ParseEmbeddedXml(CXmlNode& root, std::string_view text) {
  XmlNodeRecord* target = root.GetNode();
  CXmlDocument* document = root.GetDocument();
  if (!target || !document) return false;
  // rapidxml parses in place and needs a closing zero, so it works on a writable copy. Parsed
  // nodes point into this buffer, which must outlive them.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  rapidxml::xml_document<char> parsed;
  try {
    parsed.parse<kParseFlags>(buffer.data());
  } catch (...) {
    return false;
  }
  std::string_view name = NameOf(target);
  const XmlNodeRecord* found = nullptr;
  for (const XmlNodeRecord* node = parsed.first_node(); node && !found; node = node->next_sibling()) {
    // The prefix counts: a root "p:sld" does not match "sld".
    if (node->type() == rapidxml::node_element && NameOf(node) == name) found = node;
  }
  if (!found) return true;
  for (const XmlNodeRecord* child = found->first_node(); child; child = child->next_sibling()) {
    target->append_node(CopyTree(document, child));
  }
  // Removes namespace declarations too, so the text must bring those it needs.
  target->remove_all_attributes();
  for (const XmlAttributeRecord* attribute = found->first_attribute(); attribute;
       attribute = attribute->next_attribute()) {
    root.SetAttribute({attribute->name(), attribute->name_size()},
                      {attribute->value(), attribute->value_size()}, false);
  }
  return true;
}
