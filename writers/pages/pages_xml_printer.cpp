/*
 * Prints an XML tree into a byte buffer in two forms. AppendPagesNode recurses with one tab per
 * level, and hands over to AppendInline, which adds no whitespace, wherever a line break would
 * become part of the text. Both only append, so the caller clears the buffer.
 */
#include "writers/pages/pages_xml_printer.h"

#include <rapidxml/rapidxml.hpp>

#include <string_view>

#include "writers/ooxml/xml_text.h"

namespace pages {

namespace {

std::string_view Name(const XmlNodeRecord* node) { return {node->name(), node->name_size()}; }
std::string_view Value(const XmlNodeRecord* node) { return {node->value(), node->value_size()}; }

void Append(std::vector<char>& buffer, std::string_view text) { buffer.insert(buffer.end(), text.begin(), text.end()); }

void AppendStartTag(std::vector<char>& buffer, const XmlNodeRecord* node) {
  buffer.push_back('<');
  Append(buffer, Name(node));
  for (auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
    buffer.push_back(' ');
    Append(buffer, {attribute->name(), attribute->name_size()});
    Append(buffer, "=\"");
    AppendXmlEscaped(buffer, {attribute->value(), attribute->value_size()}, '\'');
    buffer.push_back('"');
  }
}

// The node and everything in it, on the current line.
void AppendInline(std::vector<char>& buffer, const XmlNodeRecord* node) {
  // CDATA comes out as ordinary escaped text, without its wrapper.
  if (node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata) {
    AppendXmlEscaped(buffer, Value(node), 0);
    return;
  }
  // Other node kinds print nothing here, including the pre-printed text that AppendPagesNode
  // passes through, so such text has no effect inside a paragraph.
  if (node->type() != rapidxml::node_element) return;
  AppendStartTag(buffer, node);
  if (node->value_size() == 0 && !node->first_node()) {
    Append(buffer, "/>");
    return;
  }
  buffer.push_back('>');
  AppendXmlEscaped(buffer, Value(node), 0);
  for (auto* child = node->first_node(); child; child = child->next_sibling()) AppendInline(buffer, child);
  Append(buffer, "</");
  Append(buffer, Name(node));
  buffer.push_back('>');
}

}  // namespace

void AppendPagesNode(std::vector<char>& buffer, const XmlNodeRecord* node, int depth) {
  if (!node) return;
  // Text printed beforehand (the writer's own markup, lines and indentation
  // included) goes out as it is.
  if (node->type() == rapidxml::node_pi) {
    Append(buffer, Value(node));
    return;
  }
  buffer.insert(buffer.end(), static_cast<size_t>(depth), '\t');
  // The name must match in full, so sf:page-start is still indented like other elements.
  if (node->type() != rapidxml::node_element || Name(node) == "sf:p") {
    AppendInline(buffer, node);
    buffer.push_back('\n');
    return;
  }
  const XmlNodeRecord* first = node->first_node();
  bool oneText = first && !first->next_sibling() && first->type() == rapidxml::node_data;
  // An element that is empty, holds a single text child or has its own value stays on one line.
  // One with two element children gets its start tag, each child one tab deeper, and its end tag
  // on separate lines.
  if (!first || oneText || node->value_size() > 0) {
    AppendInline(buffer, node);
    buffer.push_back('\n');
    return;
  }
  AppendStartTag(buffer, node);
  Append(buffer, ">\n");
  for (auto* child = first; child; child = child->next_sibling()) AppendPagesNode(buffer, child, depth + 1);
  buffer.insert(buffer.end(), static_cast<size_t>(depth), '\t');
  Append(buffer, "</");
  Append(buffer, Name(node));
  Append(buffer, ">\n");
}

}  // namespace pages
