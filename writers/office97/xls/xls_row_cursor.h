#pragma once

// CXlsRowCursor: one Row record of a block, and the cells made for it.

#include <cstdint>
#include <memory>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CBiffRow;
class CXlsFile;
class CXlsRowBlock;

class CXlsRowCursor final : public ISheetRow {
 public:
  CXlsRowCursor(std::shared_ptr<CXlsFile> file, std::shared_ptr<CBiffRow> row, std::shared_ptr<CXlsRowBlock> block);

  void SetIndex(uint64_t row) override;
  // Kept as handed; the written columns come from the cells.
  void SetSpans(uint64_t firstColumn, uint64_t count) override;
  // Twips, truncated; at most 8191 twips (the largest row height).
  void SetHeight(float points) override;
  // Null without globals.
  std::shared_ptr<ISheetCell> CreateCell() override;

  const std::shared_ptr<CBiffRow>& GetRow() const { return row_; }

 private:
  std::shared_ptr<CXlsFile> file_;
  std::shared_ptr<CBiffRow> row_;
  std::shared_ptr<CXlsRowBlock> block_;
};

}  // namespace xls97
