#pragma once

// CXlsxWorksheet: one worksheet as the sheet exporter fills it: the sheet's
// skeleton (view, format, columns, data, merged cells, margins, page
// setup), column widths, merged ranges, rows and the drawing objects in the
// sheet's drawing part. Every operation works on the part's worksheet
// element as it is at the call and does nothing without one.

#include <cstdint>
#include <memory>

#include "layout/export/sheet_targets.h"

class CXlsxFontTable;
class CXlsxWorksheetPart;

class CXlsxWorksheet : public ISheetWriter {
 public:
  CXlsxWorksheet(std::shared_ptr<CXlsxWorksheetPart> part, std::shared_ptr<CXlsxFontTable> fonts);

  // Slot 0: sheet view 0 (the selected tab on the first sheet), default row
  // height 13.5, an empty "cols" with columns, an empty "sheetData", an
  // empty "mergeCells" with merged ranges, margins 0.7/0.7/0.75/0.75/
  // 0.3/0.3, paper 9 in portrait.
  void Begin(uint8_t hasColumns, uint8_t hasMergedRanges) override;
  // Slot 1: a further "col" of that one column, width points / 5, best
  // fit and custom width.
  void SetColumnWidth(uint32_t column, double points) override;
  // Slot 2: no "cols": the default widths.
  void UseDefaultColumnWidths() override;
  // Slot 3: a further "mergeCell" of the 1-based range.
  void Merge(uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow, uint64_t lastColumn) override;
  // Slot 4: an empty "mergeCells" goes.
  void Finish() override;
  // Slot 5: the sheet's rows (the index is not needed); null for a part
  // with prepared rows.
  std::shared_ptr<ISheetRowWriter> OpenRow(uint64_t row) override;
  // Slots 6 to 8: a new object in its own anchor of the sheet's drawing;
  // null when there is no drawing or anchor.
  std::shared_ptr<ISheetPictureTarget> AddPicture() override;
  std::shared_ptr<ISheetTextBoxTarget> AddTextBox() override;
  std::shared_ptr<ISheetShapeTarget> AddShape() override;
  // Slot 9: nothing.
  void EndRows() override {}

  std::shared_ptr<CXlsxWorksheetPart> GetPart() const { return part_; }

 private:
  template <class Object>
  std::shared_ptr<Object> NewDrawingObject();

  std::shared_ptr<CXlsxWorksheetPart> part_;
  std::shared_ptr<CXlsxFontTable> fonts_;
};
