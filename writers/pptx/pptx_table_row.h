#pragma once

// CPptxTableRow: a row ("a:tr") of a slide table, its height and its
// cells in the order the page export makes them.

#include <cstdint>
#include <memory>

#include "layout/export/table_targets.h"

class ILayoutPage;

namespace dml {
class CTableRow;
}  // namespace dml

class CPptxTableRow : public ITableRowTarget {
 public:
  // Writes "h" "0" until SetHeight.
  CPptxTableRow(std::shared_ptr<dml::CTableRow> row, std::shared_ptr<ILayoutPage> builder);

  // "h" in EMU (negative heights as 0).
  void SetHeight(int32_t height) override;
  // A further cell; empty without the row element.
  std::shared_ptr<ITableCellTarget> NewCell() override;

 private:
  std::shared_ptr<dml::CTableRow> row_;
  std::shared_ptr<ILayoutPage> builder_;
};
