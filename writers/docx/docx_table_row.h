#pragma once

// CDocxTableRow: one w:tr of a table, with an exact height, and its cells.

#include <cstdint>
#include <memory>

#include "layout/export/table_targets.h"

class CDocxLayoutTarget;
namespace wml {
class CTableRow;
}

class CDocxTableRow final : public ITableRowTarget {
 public:
  CDocxTableRow(std::shared_ptr<wml::CTableRow> element, std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxTableRow() override = default;

  // Slot 0: w:trHeight with w:hRule "exact": text that does not fit is
  // clipped rather than growing the row.
  void SetHeight(int32_t height) override;
  // Slot 1: a new w:tc; empty once the target is gone.
  std::shared_ptr<ITableCellTarget> NewCell() override;

 private:
  std::shared_ptr<wml::CTableRow> element_;
  std::weak_ptr<CDocxLayoutTarget> target_;
};
