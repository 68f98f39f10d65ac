#pragma once

// The namespace declarations that the roots of the font table, styles and
// web settings parts share: mc, r, w, w14, w15, w16cid and w16se, then
// mc:Ignorable "w14 w15 w16se w16cid", each replacing an earlier attribute
// of its name.

#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace wml {

void WritePartNamespaces(CXmlNode& root);

// The declarations of the header, footer and numbering roots: the
// compatibility namespace under `compatibilityName` ("xmlns:mc" or
// "xmlns:ve"), then o, r, m, v, wp, w10, w and wne.
void WriteStoryPartNamespaces(CXmlNode& root, std::string_view compatibilityName);

}  // namespace wml
