#pragma once

// The property children of run and font properties: one element per
// property carrying the value in "val".

#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace sml {

// A new child of that name after removing the earlier ones; the handle on
// which the caller writes "val" (null without a parent node).
inline CXmlNode AddValueChild(CXmlNode& parent, std::string_view name) {
  return CXmlNode(parent.GetDocument(), parent.AddChild(name, true));
}

}  // namespace sml
