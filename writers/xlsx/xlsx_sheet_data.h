#pragma once

// CXlsxSheetData: the rows of one worksheet as the sheet exporter opens
// them; the worksheet part decides where each row goes (its own
// "sheetData", or the stream's in sheet mode 1).

#include <memory>

#include "layout/export/sheet_targets.h"

class CXlsxFontTable;
class CXlsxWorksheetPart;

class CXlsxSheetData : public ISheetRowWriter {
 public:
  CXlsxSheetData(std::shared_ptr<CXlsxWorksheetPart> part, std::shared_ptr<CXlsxFontTable> fonts);

  // Slot 0: a new row; null when the part adds none.
  std::shared_ptr<ISheetRow> CreateRow() override;
  // Slot 1: nothing; rows leave memory at the page end.
  void Flush() override {}

 private:
  std::shared_ptr<CXlsxWorksheetPart> part_;
  std::shared_ptr<CXlsxFontTable> fonts_;
};
