#pragma once

// CXlsSheet: one worksheet of the workbook: column widths (ColInfo),
// merged ranges (MergeCells, 1026 a record) and rows in blocks of 32. Rows
// from 65,536 on and columns from 256 on do not fit a BIFF8 sheet and are
// dropped. Pictures are kept for the sheet's drawing; text boxes and
// shapes are not written.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CBiffSheet;
class CXlsFile;
class CXlsRowBlock;

class CXlsSheet final : public ISheetWriter {
 public:
  static constexpr uint64_t kMaxRows = 65536;
  static constexpr uint64_t kMaxColumns = 256;
  static constexpr uint64_t kRowsPerBlock = 32;
  // Column widths count 1/256ths of the "0" of the workbook's default font,
  // Arial 10 pt: 1139/2048 em, laid out in whole twips (111).
  static constexpr double kDigitPoints = 111 / 20.0;
  // Cells that name no font are SimSun 11 pt, as in the xlsx writer, whose
  // columns allow 5 points a character of it; drawn without SimSun its
  // digits are 7 points wide, so those columns print 1.4 times as wide as
  // their points, and cell text needs that room. A column is written as
  // wide; pictures keep their size, anchored on the widths written.
  static constexpr double kTextWidening = 7.0 / 5.0;

  // The ColInfo width of `points`, rounded; 0 for no or a negative width,
  // at most 65,535.
  static uint16_t ColumnUnits(double points);
  // The width in points of a column `units` wide.
  static double ColumnPoints(uint32_t units) { return units * kDigitPoints / 256.0; }

  CXlsSheet(std::shared_ptr<CXlsFile> file, std::shared_ptr<CBiffSheet> sheet)
      : file_(std::move(file)), sheet_(std::move(sheet)) {}

  void Begin(uint8_t, uint8_t) override {}
  // coldx from the width in points, widened by kTextWidening.
  void SetColumnWidth(uint32_t column, double points) override;
  void UseDefaultColumnWidths() override {}
  void Merge(uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow, uint64_t lastColumn) override;
  void Finish() override {}
  std::shared_ptr<ISheetRowWriter> OpenRow(uint64_t row) override;
  // A JPEG picture the sheet keeps for its drawing; null without a sheet.
  std::shared_ptr<ISheetPictureTarget> AddPicture() override;
  std::shared_ptr<ISheetTextBoxTarget> AddTextBox() override { return nullptr; }
  std::shared_ptr<ISheetShapeTarget> AddShape() override { return nullptr; }
  void EndRows() override;

  const std::shared_ptr<CBiffSheet>& GetSheet() const { return sheet_; }
  // Rows and columns that did not fit.
  uint64_t DroppedRows() const { return droppedRows_; }

 private:
  std::shared_ptr<CXlsFile> file_;
  std::shared_ptr<CBiffSheet> sheet_;
  std::vector<std::shared_ptr<CXlsRowBlock>> blocks_;
  uint64_t droppedRows_ = 0;
};

}  // namespace xls97
