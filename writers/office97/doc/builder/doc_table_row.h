#pragma once

// CDocTableRow: one row of a CDocTable: a record (with its own story) per
// column and the row end, built when the row is made. FinishRow writes the
// row's cell definition (sprmTDefTable), widths and borders into the row
// end and appends the row's stories to the main text. A horizontally
// merged cell is not written: the cell before it takes its width, and the
// cell numbers of the row's sprms count the cells written.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/table_targets.h"
#include "writers/office97/doc/builder/doc_cell_record.h"

namespace doc97 {

class CDocTable;
class CWordFile;

class CDocTableRow final : public ITableRowTarget {
 public:
  // Columns beyond kMaxTableColumns are not built (cells a Word 97 row
  // cannot hold).
  CDocTableRow(const std::shared_ptr<CDocTable>& table, int32_t columns, int64_t rowIndex);
  ~CDocTableRow() override = default;

  // Slot 0: sprmTDyaRowHeight on the row end.
  void SetHeight(int32_t height) override;
  // Slot 1: the next cell; empty once every column was handed out.
  std::shared_ptr<ITableCellTarget> NewCell() override;

  // The cell records and, last, the row end.
  const std::vector<std::shared_ptr<CDocCellRecord>>& GetRecords() const { return records_; }
  // Adds a sprmTVertMerge of the column's cell to the row end (none for a
  // horizontally merged cell, which is not written).
  void AddVerticalMerge(uint8_t column, uint8_t vertMerge);
  void FinishRow();

 private:
  std::weak_ptr<CDocTable> table_;
  std::vector<std::shared_ptr<CDocCellRecord>> records_;
  size_t nextCell_ = 0;
  int64_t rowIndex_ = 0;
};

// The most cells a Word 97 row holds.
inline constexpr int32_t kMaxTableColumns = 63;

}  // namespace doc97
