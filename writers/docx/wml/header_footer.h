#pragma once

// wml::CHeaderFooter: the w:hdr or w:ftr root of a header or footer part,
// the block content printed at the top or bottom of the pages of the
// sections that refer to the part.

#include "writers/docx/wml/block_content.h"

namespace wml {

class CHeaderFooter : public CBlockContent {
 public:
  using CBlockContent::CBlockContent;
  // A new, unattached w:hdr (w:ftr with `footer`) carrying the namespace
  // declarations of its content: r, w, and those of the drawing vocabularies
  // Word writes on it.
  CHeaderFooter(CXmlDocument* document, bool footer);
};

}  // namespace wml
