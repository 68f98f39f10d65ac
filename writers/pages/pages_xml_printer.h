#pragma once

// The printed form of the Pages part files: the indented form of every
// XML part (one node per line, one tab per level, a line feed after each)
// except inside sf:p, whose content is text: a paragraph is printed on one
// line with nothing added between its spans, links and breaks, so a
// reader sees no whitespace the text does not hold.

#include <vector>

#include "writers/ooxml/xml_document.h"

namespace pages {

// Appends `node` with its subtree, starting at `depth` tabs.
void AppendPagesNode(std::vector<char>& buffer, const XmlNodeRecord* node, int depth);

}  // namespace pages
