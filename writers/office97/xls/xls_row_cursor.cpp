#include "writers/office97/xls/xls_row_cursor.h"

#include <algorithm>
#include <cmath>

#include "writers/office97/xls/biff_globals.h"
#include "writers/office97/xls/biff_row.h"
#include "writers/office97/xls/biff_sst.h"
#include "writers/office97/xls/xls_cell.h"
#include "writers/office97/xls/xls_file.h"
#include "writers/office97/xls/xls_workbook_stream.h"

namespace xls97 {

namespace {

// fUnsynced: the height is not the default.
constexpr uint8_t kRowUnsynced = 0x40;

}  // namespace

CXlsRowCursor::CXlsRowCursor(std::shared_ptr<CXlsFile> file, std::shared_ptr<CBiffRow> row,
                             std::shared_ptr<CXlsRowBlock> block)
    : file_(std::move(file)), row_(std::move(row)), block_(std::move(block)) {
  if (row_) row_->flags |= kRowUnsynced;
}

void CXlsRowCursor::SetIndex(uint64_t row) {
  if (row_) row_->rw = static_cast<uint16_t>(row);
}

void CXlsRowCursor::SetSpans(uint64_t firstColumn, uint64_t count) {
  if (!row_) return;
  row_->colMic = static_cast<uint16_t>(std::min<uint64_t>(firstColumn, 255));
  row_->colMac = static_cast<uint16_t>(std::min<uint64_t>(count, 255));
}

void CXlsRowCursor::SetHeight(float points) {
  if (!row_) return;
  // Whole pixels of 15 twips, as spreadsheets lay rows out (and as the
  // xlsx writer's rows print); a row under one pixel keeps its twips.
  double twips = std::trunc(static_cast<double>(points) * 20.0);
  twips = std::isfinite(twips) ? std::clamp(twips, 0.0, 8191.0) : 0.0;
  if (twips >= 15.0) twips = std::floor(twips / 15.0) * 15.0;
  row_->miyRw = static_cast<uint16_t>(twips);
  // fUnsynced: the height is the row's own, not one readers fit to its
  // cells (which would move the pictures anchored below it).
  row_->flags |= 0x40;
}

std::shared_ptr<ISheetCell> CXlsRowCursor::CreateCell() {
  if (!file_ || !file_->workbookStream || !file_->workbookStream->globals) return nullptr;
  auto& globals = *file_->workbookStream->globals;
  auto sst = GetTypedRecord<CBiffSst>(globals.records, CBiffSst::kId);
  return std::make_shared<CXlsCell>(block_, sst, globals.styles);
}

}  // namespace xls97
