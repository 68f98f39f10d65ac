/*
 * Opens rows in a worksheet part and wraps each with the font table it was given, so rows of every
 * sheet built with that table share its fonts.
 */
#include "writers/xlsx/xlsx_sheet_data.h"

#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/xlsx_row.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

CXlsxSheetData::CXlsxSheetData(std::shared_ptr<CXlsxWorksheetPart> part, std::shared_ptr<CXlsxFontTable> fonts)
    : part_(std::move(part)), fonts_(std::move(fonts)) {}

std::shared_ptr<ISheetRow> CXlsxSheetData::CreateRow() {
  std::shared_ptr<sml::CRow> row = part_ ? part_->AddRow() : nullptr;
  if (!row) return nullptr;
  return std::make_shared<CXlsxRow>(std::move(row), fonts_);
}
