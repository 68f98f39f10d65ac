/*
 * Creates the hp:tr through the shared table state and passes the row handle to each cell, so
 * cells end up in their own row.
 */
#include "writers/hwpx/hwpx_table_row.h"

#include "writers/hwpx/hwpx_table.h"
#include "writers/hwpx/hwpx_table_cell.h"

namespace hwpx {

// The row is made from table_, so `table` must not be null, even when `target` is.
CHwpxTableRow::CHwpxTableRow(std::shared_ptr<CHwpxLayoutTarget> target, std::shared_ptr<HwpxTableState> table)
    : target_(std::move(target)), table_(std::move(table)), row_(table_->table.AddTr()) {}

std::shared_ptr<ITableCellTarget> CHwpxTableRow::NewCell() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTableCell>(target_, table_, row_);
}

}  // namespace hwpx
