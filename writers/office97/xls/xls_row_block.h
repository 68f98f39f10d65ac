#pragma once

// CXlsRowBlock: up to 32 rows of a sheet that are written together: their
// Row records first, in creation order, then their cell records (LabelSst,
// Number, Blank) in creation order, then one DBCell with the block's
// offsets. Each Row's colMic and colMac come from the cells written for it
// (first column; last column + 1), and the block gets exactly one DBCell
// however often it was finished.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/binary_stream.h"

namespace xls97 {

class CBiffDbCell;
class CBiffRecord;
class CBiffRow;

class CXlsRowBlock {
 public:
  void AddRow(const std::shared_ptr<CBiffRow>& row) { rows.push_back(row); }
  void AddCell(const std::shared_ptr<CBiffRecord>& cell) { cells.push_back(cell); }
  // Sets each Row's columns from its cells.
  void UpdateRowColumns();
  // The block's DBCell for its rows and cells as they stand.
  std::shared_ptr<CBiffDbCell> MakeDbCell() const;
  // Rows, cells and the DBCell; nothing for an empty block.
  void Write(IBinaryStream* stream);

  std::vector<std::shared_ptr<CBiffRow>> rows;
  std::vector<std::shared_ptr<CBiffRecord>> cells;
};

// Row and column of a LabelSst, Number or Blank record; false for others.
bool CellPosition(const CBiffRecord& record, uint16_t* row, uint16_t* column);

}  // namespace xls97
