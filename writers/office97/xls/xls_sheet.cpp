/*
 * Turns the exporter's calls for one worksheet into records and row blocks of the shared sheet
 * object. Widths, merges and pictures go straight into the sheet, while rows are filled through
 * the handle that OpenRow returns. EndRows belongs after the last row, when it has the sheet
 * update its dimensions.
 */
#include "writers/office97/xls/xls_sheet.h"

#include <cmath>

#include "api/logger.h"
#include "writers/office97/xls/biff_col_info.h"
#include "writers/office97/xls/biff_merge_cells.h"
#include "writers/office97/xls/biff_sheet.h"
#include "writers/office97/xls/xls_picture.h"
#include "writers/office97/xls/xls_row.h"
#include "writers/office97/xls/xls_row_block.h"

namespace xls97 {

uint16_t CXlsSheet::ColumnUnits(double points) {
  // One digit is 5.55 points or 256 units. SetColumnWidth widens a column of 55.5 points to 77.7
  // first, which gives 3584.
  const double units = std::round(points * 256.0 / kDigitPoints);
  return static_cast<uint16_t>(std::isfinite(units) && units > 0 ? std::min(units, 65535.0) : 0.0);
}

void CXlsSheet::SetColumnWidth(uint32_t column, double points) {
  if (column >= kMaxColumns || !sheet_) return;
  auto info = std::make_shared<CBiffColInfo>();
  info->colFirst = info->colLast = static_cast<uint16_t>(column);
  info->coldx = ColumnUnits(points * kTextWidening);
  sheet_->colInfos.push_back(info);
}

void CXlsSheet::Merge(uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow, uint64_t lastColumn) {
  if (!sheet_ || lastColumn < 1 || lastColumn > kMaxColumns || firstColumn < 1 || firstColumn > lastColumn) return;
  if (firstRow < 1 || lastRow < firstRow || lastRow > kMaxRows) return;
  // Callers count from 1 and the record from 0: rows 1 to 2 become 0 to 1. The checks above keep
  // the subtraction from wrapping and the results within 16 bits.
  const CBiffMergeCells::Ref8 range{static_cast<uint16_t>(firstRow - 1), static_cast<uint16_t>(lastRow - 1),
                                    static_cast<uint16_t>(firstColumn - 1), static_cast<uint16_t>(lastColumn - 1)};
  auto& list = sheet_->mergeCells;
  if (list.empty() || list.back()->ranges.size() >= CBiffMergeCells::kMaxRanges) {
    list.push_back(std::make_shared<CBiffMergeCells>());
  }
  list.back()->ranges.push_back(range);
  list.back()->cmcs = static_cast<uint16_t>(list.back()->ranges.size());
}

std::shared_ptr<ISheetRowWriter> CXlsSheet::OpenRow(uint64_t row) {
  if (!sheet_) return nullptr;
  if (row >= kMaxRows) {
    // Only the first dropped row is logged, but each one is counted.
    if (droppedRows_++ == 0) {
      nsUtility::LockLog();
      nsUtility::CLogStream& log = nsUtility::WarningStream();
      log << "xls: rows from 65536 on do not fit a sheet and are dropped";
      nsUtility::FlushWarningStream(log);
      nsUtility::UnlockLog();
    }
    return nullptr;
  }
  // The number of blocks decides: rows 0 to 31 share the first block and row 32 opens the second.
  // Rows have to come in rising order, since only the newest block can still be reached.
  if (row < kRowsPerBlock * blocks_.size() && !blocks_.empty()) {
    return std::make_shared<CXlsRow>(file_, blocks_.back());
  }
  auto block = std::make_shared<CXlsRowBlock>();
  blocks_.push_back(block);
  sheet_->blocks.push_back(block);
  return std::make_shared<CXlsRow>(file_, block);
}

std::shared_ptr<ISheetPictureTarget> CXlsSheet::AddPicture() {
  if (!sheet_) return nullptr;
  auto picture = std::make_shared<CXlsPicture>();
  sheet_->pictures.push_back(picture);
  return picture;
}

void CXlsSheet::EndRows() {
  if (sheet_ && !blocks_.empty()) sheet_->UpdateDimensions();
}

}  // namespace xls97
