#pragma once

// wml::CTableRow: w:tr, a table row: property exceptions, row properties,
// then its cells and bookmark markers in the order of the calls. The row
// properties stand before the cells whenever they are added.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/docx/wml/bookmark_content.h"

namespace wml {

class CTableCell;
class CTablePropertyExceptions;
class CTableRowProperties;

class CTableRow : public CBookmarkContent {
 public:
  using CBookmarkContent::CBookmarkContent;
  // A new, unattached w:tr.
  explicit CTableRow(CXmlDocument* document) : CBookmarkContent(document, "w:tr") {}

  // Revision save ids, eight or more upper-case hexadecimal digits.
  void SetRsidRPr(uint32_t id);
  void SetRsidR(uint32_t id);
  void SetRsidDel(uint32_t id);
  void SetRsidTr(uint32_t id);

  // w:tblPrEx and w:trPr, unique.
  std::shared_ptr<CTablePropertyExceptions> AddTblPrEx();
  std::shared_ptr<CTablePropertyExceptions> GetTblPrEx() const;
  void SetTblPrEx(const std::shared_ptr<CTablePropertyExceptions>& exceptions);
  std::shared_ptr<CTableRowProperties> AddTrPr();
  std::shared_ptr<CTableRowProperties> GetTrPr() const;
  void SetTrPr(const std::shared_ptr<CTableRowProperties>& properties);
  // w:tc, repeated.
  std::shared_ptr<CTableCell> AddCell();
  void AppendCell(const std::shared_ptr<CTableCell>& cell);
  void SetCells(const std::vector<std::shared_ptr<CTableCell>>& cells);
  std::vector<std::shared_ptr<CTableCell>> GetCells() const;
};

}  // namespace wml
