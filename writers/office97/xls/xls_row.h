#pragma once

// CXlsRow: a handle on the row block that a sheet row belongs to.

#include <memory>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CXlsFile;
class CXlsRowBlock;

class CXlsRow final : public ISheetRowWriter {
 public:
  CXlsRow(std::shared_ptr<CXlsFile> file, std::shared_ptr<CXlsRowBlock> block)
      : file_(std::move(file)), block_(std::move(block)) {}

  // A new Row record after those already in the block; null without one.
  std::shared_ptr<ISheetRow> CreateRow() override;
  // The block's DBCell is made when the sheet is written, once.
  void Flush() override {}

 private:
  std::shared_ptr<CXlsFile> file_;
  std::shared_ptr<CXlsRowBlock> block_;
};

}  // namespace xls97
