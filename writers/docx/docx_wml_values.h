#pragma once

// Small writing steps the page objects share on top of the element
// classes: a child carrying one w:val text, and taking a node out of its
// parent with or without its children.

#include <memory>
#include <string_view>

#include "writers/docx/wml/element.h"

// A new unique child `name` of `parent` at its schema place, carrying
// `attribute` = `value`; the child's handle (empty without a node).
CXmlNode AddValueChild(wml::CElement& parent, std::string_view name, std::string_view value,
                       std::string_view attribute = "w:val");

// Unlinks the handle's node from its parent; nothing when it has none.
void UnlinkNode(const CXmlNode& node);

// Puts the children of `node` in its place, in order, and unlinks it (a
// hyperlink that cannot be made leaves its runs); nothing for a null node
// or one without parent.
void UnwrapNode(XmlNodeRecord* node);
