/*
 * Adds a Row record to the block and returns a cursor on that same record, so what the cursor sets
 * is written with the block.
 */
#include "writers/office97/xls/xls_row.h"

#include "writers/office97/xls/biff_row.h"
#include "writers/office97/xls/xls_row_block.h"
#include "writers/office97/xls/xls_row_cursor.h"

namespace xls97 {

std::shared_ptr<ISheetRow> CXlsRow::CreateRow() {
  if (!block_) return nullptr;
  auto row = std::make_shared<CBiffRow>();
  block_->AddRow(row);
  return std::make_shared<CXlsRowCursor>(file_, row, block_);
}

}  // namespace xls97
