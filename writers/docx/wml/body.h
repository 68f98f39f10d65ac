#pragma once

// wml::CBody: w:body, the block content of the main document (paragraphs,
// tables, bookmarks) followed by the final section properties.

#include <memory>

#include "writers/docx/wml/block_content.h"

namespace wml {

class CSectionProperties;

class CBody : public CBlockContent {
 public:
  using CBlockContent::CBlockContent;

  // w:sectPr, unique; it always stands after the block content.
  std::shared_ptr<CSectionProperties> AddSectPr();
  std::shared_ptr<CSectionProperties> GetSectPr() const;
  void SetSectPr(const std::shared_ptr<CSectionProperties>& properties);
};

}  // namespace wml
