#pragma once

// wml::CTableCell: w:tc, a table cell: its properties first, then its
// paragraphs, nested tables and bookmark markers.

#include <memory>

#include "writers/docx/wml/block_content.h"

namespace wml {

class CTableCellProperties;

class CTableCell : public CBlockContent {
 public:
  using CBlockContent::CBlockContent;
  // A new, unattached w:tc.
  explicit CTableCell(CXmlDocument* document) : CBlockContent(document, "w:tc") {}

  // w:tcPr, unique; always the first child.
  std::shared_ptr<CTableCellProperties> AddTcPr();
  std::shared_ptr<CTableCellProperties> GetTcPr() const;
  void SetTcPr(const std::shared_ptr<CTableCellProperties>& properties);
};

}  // namespace wml
