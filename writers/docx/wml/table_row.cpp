#include "writers/docx/wml/table_row.h"

#include "writers/docx/wml/table_cell.h"
#include "writers/docx/wml/table_row_properties.h"

namespace wml {

void CTableRow::SetRsidRPr(uint32_t id) { SetAttributeLongHex("w:rsidRPr", id); }
void CTableRow::SetRsidR(uint32_t id) { SetAttributeLongHex("w:rsidR", id); }
void CTableRow::SetRsidDel(uint32_t id) { SetAttributeLongHex("w:rsidDel", id); }
void CTableRow::SetRsidTr(uint32_t id) { SetAttributeLongHex("w:rsidTr", id); }

std::shared_ptr<CTablePropertyExceptions> CTableRow::AddTblPrEx() {
  return AddElement<CTablePropertyExceptions>("w:tblPrEx", true);
}
std::shared_ptr<CTablePropertyExceptions> CTableRow::GetTblPrEx() const {
  return FindElement<CTablePropertyExceptions>("w:tblPrEx");
}
void CTableRow::SetTblPrEx(const std::shared_ptr<CTablePropertyExceptions>& exceptions) {
  LinkChildInOrder(exceptions, true);
}

std::shared_ptr<CTableRowProperties> CTableRow::AddTrPr() {
  return AddElement<CTableRowProperties>("w:trPr", true);
}
std::shared_ptr<CTableRowProperties> CTableRow::GetTrPr() const {
  return FindElement<CTableRowProperties>("w:trPr");
}
void CTableRow::SetTrPr(const std::shared_ptr<CTableRowProperties>& properties) {
  LinkChildInOrder(properties, true);
}

std::shared_ptr<CTableCell> CTableRow::AddCell() { return AddElement<CTableCell>("w:tc", false); }
void CTableRow::AppendCell(const std::shared_ptr<CTableCell>& cell) {
  LinkChildInOrder(cell, false);
}
void CTableRow::SetCells(const std::vector<std::shared_ptr<CTableCell>>& cells) {
  SetElements("w:tc", cells);
}
std::vector<std::shared_ptr<CTableCell>> CTableRow::GetCells() const {
  return FindElements<CTableCell>("w:tc");
}

}  // namespace wml
