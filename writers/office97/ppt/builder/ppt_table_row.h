#pragma once

// CPptTableRow: one row of a slide table, only a maker of cells in the
// table's group (CPptTableCell). It keeps the slide drawing and the group
// weakly; the row height is not written.

#include <cstdint>
#include <memory>

#include "layout/export/table_targets.h"
#include "writers/office97/officeart/dg_container.h"

namespace ppt97 {

class CPptSlideDrawing;

class CPptTableRow final : public ITableRowTarget {
 public:
  CPptTableRow(const std::shared_ptr<CPptSlideDrawing>& slide,
               const std::shared_ptr<officeart::CSpgrContainerData>& group);
  ~CPptTableRow() override = default;

  // Slot 0: nothing is written.
  void SetHeight(int32_t) override {}
  // Slot 1: a cell with its box in the group (none without slide or group).
  std::shared_ptr<ITableCellTarget> NewCell() override;

 private:
  std::weak_ptr<CPptSlideDrawing> slide_;
  std::weak_ptr<officeart::CSpgrContainerData> group_;
};

}  // namespace ppt97
