#pragma once

// The namespace declarations that the roots of the font table, styles and
// web settings parts share: mc, r, w, w14, w15, w16cid and w16se, then
// mc:Ignorable "w14 w15 w16se w16cid", each replacing an earlier attribute
// of its name.

#include "writers/ooxml/xml_node.h"

namespace wml {

void WritePartNamespaces(CXmlNode& root);

}  // namespace wml
