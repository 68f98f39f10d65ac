#pragma once

// ParseEmbeddedXml: fills a part's root element from a stored XML text.
// The text's first top-level element named like the root gives the root
// its attributes (replacing the root's own) and a copy of its children,
// appended after any the root has. Names and values are copied into the
// root's document; whitespace between elements makes no nodes, and a
// leading byte-order mark is skipped.

#include <string_view>

#include "writers/ooxml/xml_node.h"

// False when the text is not well-formed XML (the root is unchanged) or
// the root has no node; true otherwise, also when no element of the
// root's name is found (the root is then unchanged).
bool ParseEmbeddedXml(CXmlNode& root, std::string_view text);
