#pragma once

// Helpers of the docx writer tests: the printed form of a node, the names
// of a node's element children, and xmllint's verdict on a text.

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "writers/ooxml/xml_node.h"
#include "writers/ooxml/xml_printer.h"

namespace vantrel::testing {

// The printed form of `node` (the document node prints the whole document).
inline std::string PrintedXml(const XmlNodeRecord* node) {
  std::vector<char> buffer;
  AppendXmlNode(buffer, node);
  return std::string(buffer.begin(), buffer.end());
}

// The names of the element children of `node`, in document order.
inline std::vector<std::string> ChildNames(const CXmlNode& node) {
  std::vector<std::string> names;
  if (!node.GetNode()) return names;
  for (auto* child = node.GetNode()->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element) {
      names.emplace_back(child->name(), child->name_size());
    }
  }
  return names;
}

// The names of the attributes of `node`, in order.
inline std::vector<std::string> AttributeNames(const CXmlNode& node) {
  std::vector<std::string> names;
  if (!node.GetNode()) return names;
  for (auto* a = node.GetNode()->first_attribute(); a; a = a->next_attribute()) {
    names.emplace_back(a->name(), a->name_size());
  }
  return names;
}

// xmllint --noout on `text`; its messages, empty when the text is
// well-formed.
inline std::string XmllintProblems(const std::string& text) {
  std::string path = ScratchDir() + "/part.xml";
  WriteFileBytes(path, text.data(), text.size());
  auto run = RunToolUncached({"sh", "-c", "xmllint --noout \"$1\" 2>&1", "sh", path});
  return run.exitCode == 0 ? std::string() : "xmllint: " + run.output;
}

}  // namespace vantrel::testing
