/*
 * Adds, finds and replaces a cell's single w:tcPr; its order key puts it ahead of content that was
 * added earlier.
 */
#include "writers/docx/wml/table_cell.h"

#include "writers/docx/wml/table_cell_properties.h"

namespace wml {

std::shared_ptr<CTableCellProperties> CTableCell::AddTcPr() {
  return AddElement<CTableCellProperties>("w:tcPr", true);
}
std::shared_ptr<CTableCellProperties> CTableCell::GetTcPr() const {
  return FindElement<CTableCellProperties>("w:tcPr");
}
void CTableCell::SetTcPr(const std::shared_ptr<CTableCellProperties>& properties) {
  LinkChildInOrder(properties, true);
}

}  // namespace wml
