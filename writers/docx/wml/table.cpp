/*
 * Gives access to a table's properties, grid and rows through the ordered child helpers of its
 * base class. The flag true keeps w:tblPr and w:tblGrid single, false lets w:tr repeat.
 */
#include "writers/docx/wml/table.h"

#include "writers/docx/wml/table_grid.h"
#include "writers/docx/wml/table_properties.h"
#include "writers/docx/wml/table_row.h"

namespace wml {

std::shared_ptr<CTableProperties> CTable::AddTblPr() {
  return AddElement<CTableProperties>("w:tblPr", true);
}
std::shared_ptr<CTableProperties> CTable::GetTblPr() const {
  return FindElement<CTableProperties>("w:tblPr");
}
void CTable::SetTblPr(const std::shared_ptr<CTableProperties>& properties) {
  LinkChildInOrder(properties, true);
}

std::shared_ptr<CTableGrid> CTable::AddTblGrid() {
  return AddElement<CTableGrid>("w:tblGrid", true);
}
std::shared_ptr<CTableGrid> CTable::GetTblGrid() const {
  return FindElement<CTableGrid>("w:tblGrid");
}
void CTable::SetTblGrid(const std::shared_ptr<CTableGrid>& grid) { LinkChildInOrder(grid, true); }

// Rows share one place in the w:tbl sequence, so they stay in call order and follow the grid even
// when the grid is added later.
std::shared_ptr<CTableRow> CTable::AddRow() { return AddElement<CTableRow>("w:tr", false); }
void CTable::AppendRow(const std::shared_ptr<CTableRow>& row) { LinkChildInOrder(row, false); }
void CTable::SetRows(const std::vector<std::shared_ptr<CTableRow>>& rows) {
  SetElements("w:tr", rows);
}
std::vector<std::shared_ptr<CTableRow>> CTable::GetRows() const {
  return FindElements<CTableRow>("w:tr");
}

}  // namespace wml
