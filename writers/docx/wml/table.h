#pragma once

// wml::CTable: w:tbl, a table: bookmark markers, its properties, its grid
// and its rows, each at its place in the w:tbl sequence.

#include <memory>
#include <vector>

#include "writers/docx/wml/bookmark_content.h"

namespace wml {

class CTableGrid;
class CTableProperties;
class CTableRow;

class CTable : public CBookmarkContent {
 public:
  using CBookmarkContent::CBookmarkContent;
  // A new, unattached w:tbl.
  explicit CTable(CXmlDocument* document) : CBookmarkContent(document, "w:tbl") {}

  // w:tblPr and w:tblGrid, unique.
  std::shared_ptr<CTableProperties> AddTblPr();
  std::shared_ptr<CTableProperties> GetTblPr() const;
  void SetTblPr(const std::shared_ptr<CTableProperties>& properties);
  std::shared_ptr<CTableGrid> AddTblGrid();
  std::shared_ptr<CTableGrid> GetTblGrid() const;
  void SetTblGrid(const std::shared_ptr<CTableGrid>& grid);
  // w:tr, repeated.
  std::shared_ptr<CTableRow> AddRow();
  void AppendRow(const std::shared_ptr<CTableRow>& row);
  void SetRows(const std::vector<std::shared_ptr<CTableRow>>& rows);
  std::vector<std::shared_ptr<CTableRow>> GetRows() const;
};

}  // namespace wml
