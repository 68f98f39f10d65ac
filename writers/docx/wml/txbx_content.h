#pragma once

// wml::CTxbxContent: w:txbxContent, the block content of a text box, and
// section properties after it.

#include <memory>

#include "writers/docx/wml/block_content.h"

namespace wml {

class CSectionProperties;

class CTxbxContent : public CBlockContent {
 public:
  using CBlockContent::CBlockContent;
  // A new, unattached w:txbxContent.
  explicit CTxbxContent(CXmlDocument* document) : CBlockContent(document, "w:txbxContent") {}

  std::shared_ptr<CSectionProperties> AddSectPr();
  std::shared_ptr<CSectionProperties> GetSectPr() const;
  void SetSectPr(const std::shared_ptr<CSectionProperties>& properties);
};

}  // namespace wml
