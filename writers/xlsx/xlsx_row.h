#pragma once

// CXlsxRow: one "row" of a worksheet, whose cells are CXlsxCell objects.

#include <cstdint>
#include <memory>

#include "layout/export/sheet_targets.h"

namespace sml {
class CRow;
}  // namespace sml

class CXlsxFontTable;

class CXlsxRow : public ISheetRow {
 public:
  CXlsxRow(std::shared_ptr<sml::CRow> row, std::shared_ptr<CXlsxFontTable> fonts);

  // Slot 0: "r" = row + 1.
  void SetIndex(uint64_t row) override;
  // Slot 1: "spans" = "first:count".
  void SetSpans(uint64_t firstColumn, uint64_t count) override;
  // Slot 2: "customHeight" 1, then "ht".
  void SetHeight(float points) override;
  // Slot 3: a new cell appended to the row.
  std::shared_ptr<ISheetCell> CreateCell() override;

 private:
  std::shared_ptr<sml::CRow> row_;
  std::shared_ptr<CXlsxFontTable> fonts_;
};
