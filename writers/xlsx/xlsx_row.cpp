/*
 * Writes row attributes straight into the row node and hands the shared font table to each cell it
 * creates. Without a row node the setters do nothing and CreateCell returns null.
 */
#include "writers/xlsx/xlsx_row.h"

#include <string>

#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/xlsx_cell.h"

CXlsxRow::CXlsxRow(std::shared_ptr<sml::CRow> row, std::shared_ptr<CXlsxFontTable> fonts)
    : row_(std::move(row)), fonts_(std::move(fonts)) {}

void CXlsxRow::SetIndex(uint64_t row) {
  if (row_) row_->SetR(row + 1);
}

void CXlsxRow::SetSpans(uint64_t firstColumn, uint64_t count) {
  // Both numbers are written as given, so 1 and 5 become "1:5".
  if (row_) row_->SetSpans(std::to_string(firstColumn) + ":" + std::to_string(count));
}

void CXlsxRow::SetHeight(float points) {
  if (!row_) return;
  row_->SetCustomHeight(true);
  row_->SetHt(points);
}

std::shared_ptr<ISheetCell> CXlsxRow::CreateCell() {
  std::shared_ptr<sml::CCell> cell = row_ ? row_->AddC() : nullptr;
  if (!cell) return nullptr;
  return std::make_shared<CXlsxCell>(std::move(cell), fonts_);
}
