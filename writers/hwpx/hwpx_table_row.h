#pragma once

// CHwpxTableRow: one hp:tr of a table, appended when the row is made.

#include <memory>

#include "layout/export/table_targets.h"
#include "writers/hwpx/owpml/tr.h"

namespace hwpx {

class CHwpxLayoutTarget;
struct HwpxTableState;

class CHwpxTableRow : public ITableRowTarget {
 public:
  CHwpxTableRow(std::shared_ptr<CHwpxLayoutTarget> target, std::shared_ptr<HwpxTableState> table);

  void SetHeight(int32_t) override {}
  std::shared_ptr<ITableCellTarget> NewCell() override;

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::shared_ptr<HwpxTableState> table_;
  owpml::CTr row_;
};

}  // namespace hwpx
