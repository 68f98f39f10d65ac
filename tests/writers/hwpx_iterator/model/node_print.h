#pragma once

// A TinyXML node or model node printed as the writer prints it into its
// files (TinyXML's own layout, `depth` levels of indentation), for the
// model and header tests.

#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator::node_print {

inline std::string PrintNode(const TiXmlNode* node, int depth = 0) {
  FILE* file = std::tmpfile();
  if (!file) return {};
  node->Print(file, depth);
  std::string out;
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) out.push_back(static_cast<char>(c));
  std::fclose(file);
  return out;
}

inline std::string Print(CHwpxNode& node) {
  std::unique_ptr<TiXmlNode> xml(node.ToXml());
  return xml ? PrintNode(xml.get()) : std::string();
}

}  // namespace hwpx_iterator::node_print
