#include "writers/pptx/pptx_table_row.h"

#include <algorithm>

#include "writers/pptx/dml/table.h"
#include "writers/pptx/pptx_table_cell.h"

CPptxTableRow::CPptxTableRow(std::shared_ptr<dml::CTableRow> row, std::shared_ptr<ILayoutPage> builder)
    : row_(std::move(row)), builder_(std::move(builder)) {
  if (row_) row_->SetH(int64_t{0});
}

void CPptxTableRow::SetHeight(int32_t height) {
  if (row_) row_->SetH(static_cast<int64_t>(std::max(height, 0)));
}

std::shared_ptr<ITableCellTarget> CPptxTableRow::NewCell() {
  if (!row_ || !row_->GetNode()) return nullptr;
  auto cell = row_->AddTc();
  if (!cell) return nullptr;
  return std::make_shared<CPptxTableCell>(std::move(cell));
}
