#pragma once

// CPptxTable: a table of the slide: a graphic frame ("p:graphicFrame",
// "Table" + id) holding a DrawingML table with its style, column grid and
// rows (CPptxTableRow, whose cells are CPptxTableCell), written in the
// order the page export makes them.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/stored_placement.h"
#include "layout/export/table_targets.h"

class ILayoutPage;

namespace pml {
class CGraphicalObjectFrame;
}

class CPptxTable : public CStoredPlacement<ITableTarget> {
 public:
  // Writes the frame's non-visual properties, its empty transform and the
  // table with its style and an empty column grid into `frame`.
  CPptxTable(std::shared_ptr<pml::CGraphicalObjectFrame> frame, std::shared_ptr<ILayoutPage> builder,
             uint64_t id);

  // The frame's transform.
  void SetBounds(const LayoutRect& bounds) override;
  void SetRelativeBounds(const LayoutRect&) override {}
  void SetRowCount(int64_t rows) override { rows_ = rows; }
  void SetColumnCount(int64_t columns) override { columns_ = columns; }
  // Row heights arrive through the rows.
  void SetRowHeights(const std::vector<int32_t>&) override {}
  // One "a:gridCol" per width, in order.
  void SetColumnWidths(const std::vector<int32_t>& widths) override;
  // A further row; empty without the table element.
  std::shared_ptr<ITableRowTarget> NewRow() override;
  void Finish() override {}

 private:
  std::shared_ptr<pml::CGraphicalObjectFrame> frame_;
  std::shared_ptr<ILayoutPage> builder_;
  int64_t rows_ = 0;
  int64_t columns_ = 0;
};
