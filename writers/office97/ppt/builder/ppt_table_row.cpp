/*
 * Hands the table's slide drawing and group to each new cell and keeps no list of the cells.
 */
#include "writers/office97/ppt/builder/ppt_table_row.h"

#include "writers/office97/ppt/builder/ppt_table_cell.h"

namespace ppt97 {

CPptTableRow::CPptTableRow(const std::shared_ptr<CPptSlideDrawing>& slide,
                           const std::shared_ptr<officeart::CSpgrContainerData>& group)
    : slide_(slide), group_(group) {}

std::shared_ptr<ITableCellTarget> CPptTableRow::NewCell() {
  // If either has expired, the cell is made without a text box.
  return std::make_shared<CPptTableCell>(slide_.lock(), group_.lock());
}

}  // namespace ppt97
