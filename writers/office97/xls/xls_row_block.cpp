/*
 * Writes a block of rows and works out what its records say about each other. Write sets the
 * columns of each Row first, because the Row records go out ahead of the cells, and builds the
 * DBCell last from the sizes of both. Cells are matched to rows by the row number in the cell
 * record.
 */
#include "writers/office97/xls/xls_row_block.h"

#include <algorithm>

#include "writers/office97/xls/biff_blank.h"
#include "writers/office97/xls/biff_db_cell.h"
#include "writers/office97/xls/biff_label_sst.h"
#include "writers/office97/xls/biff_number.h"
#include "writers/office97/xls/biff_row.h"

namespace xls97 {

bool CellPosition(const CBiffRecord& record, uint16_t* row, uint16_t* column) {
  if (auto* label = dynamic_cast<const CBiffLabelSst*>(&record)) {
    *row = label->rw;
    *column = label->col;
  } else if (auto* number = dynamic_cast<const CBiffNumber*>(&record)) {
    *row = number->rw;
    *column = number->col;
  } else if (auto* blank = dynamic_cast<const CBiffBlank*>(&record)) {
    *row = blank->rw;
    *column = blank->col;
  } else {
    return false;
  }
  return true;
}

void CXlsRowBlock::UpdateRowColumns() {
  for (const auto& row : rows) {
    bool any = false;
    uint16_t first = 0;
    uint16_t last = 0;
    for (const auto& cell : cells) {
      uint16_t rw = 0;
      uint16_t col = 0;
      if (!cell || !CellPosition(*cell, &rw, &col) || rw != row->rw) continue;
      first = any ? std::min(first, col) : col;
      last = any ? std::max(last, col) : col;
      any = true;
    }
    // Cells in columns 2 and 5 give 2 and 6; a row without cells gets 0 and 0. This replaces
    // columns set earlier.
    row->colMic = any ? first : 0;
    row->colMac = any ? static_cast<uint16_t>(last + 1) : 0;
  }
}

std::shared_ptr<CBiffDbCell> CXlsRowBlock::MakeDbCell() const {
  auto dbCell = std::make_shared<CBiffDbCell>();
  uint32_t total = 0;
  std::vector<uint32_t> counters(rows.size(), 0);
  for (const auto& row : rows) total += row->GetWrittenSize();
  for (const auto& cell : cells) {
    if (!cell) continue;
    const uint32_t size = cell->GetWrittenSize();
    total += size;
    uint16_t rw = 0;
    uint16_t col = 0;
    if (!CellPosition(*cell, &rw, &col)) continue;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->rw == rw) {
        counters[i] += size;
        break;
      }
    }
  }
  // Bytes from the first Row to the DBCell: three rows of 20 bytes with 28, 14 and 10 bytes of
  // cells give 112.
  dbCell->dbRtrw = total;
  if (rows.empty()) return dbCell;
  uint32_t first = 0;
  // Counts from the end of the first Row to the first cell, so that Row is left out: 40 in the
  // same example.
  for (size_t i = 1; i < rows.size(); ++i) first += rows[i]->GetWrittenSize();
  dbCell->rgdb.push_back(static_cast<uint16_t>(first));
  // Each further entry is the cell bytes of the row before, here 28 and 14. They work as offsets
  // only if cells were added row by row.
  for (size_t i = 0; i + 1 < rows.size(); ++i) dbCell->rgdb.push_back(static_cast<uint16_t>(counters[i]));
  return dbCell;
}

void CXlsRowBlock::Write(IBinaryStream* stream) {
  if (!stream || rows.empty()) return;
  UpdateRowColumns();
  for (const auto& row : rows) row->Write(stream);
  for (const auto& cell : cells) {
    if (cell) cell->Write(stream);
  }
  MakeDbCell()->Write(stream);
}

}  // namespace xls97
