#pragma once

// wml::CBlockContent: what the block containers share (the body, text-box
// content and table cells): paragraphs, tables and bookmark markers, each
// repeated, in the order of the calls.

#include <memory>
#include <vector>

#include "writers/docx/wml/bookmark_content.h"

namespace wml {

class CParagraph;
class CTable;

class CBlockContent : public CBookmarkContent {
 public:
  using CBookmarkContent::CBookmarkContent;

  // w:p.
  std::shared_ptr<CParagraph> AddParagraph();
  std::vector<std::shared_ptr<CParagraph>> GetParagraphs() const;
  // Removes every w:p, then links the given ones in list order.
  void SetParagraphs(const std::vector<std::shared_ptr<CParagraph>>& paragraphs);
  void AppendParagraph(const std::shared_ptr<CParagraph>& paragraph);
  // w:tbl.
  std::shared_ptr<CTable> AddTable();
  std::vector<std::shared_ptr<CTable>> GetTables() const;
  void SetTables(const std::vector<std::shared_ptr<CTable>>& tables);
  void AppendTable(const std::shared_ptr<CTable>& table);
};

}  // namespace wml
