#pragma once

// CDocxTable: a table of the page as a w:tbl. A floating table (made by
// the page builder) stands in a text box of its size at its place on the
// page, with a fixed layout: the box lies over the page's flow, which
// keeps the table's room with spacers of its own (a table floating with
// w:tblpPr pushes the flow's lines below itself, so the room counted
// twice spills the page's text onto the next page); an
// in-flow table (made in a text frame's column) is indented and spaced in
// the flow. Bounds, counts, row heights and column widths are set before
// the first row, which writes the table properties and the grid. A grid
// whose counts disagree with its lists takes the table out of the body and
// gives no rows.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/stored_placement.h"
#include "layout/export/table_targets.h"

class CDocxLayoutTarget;
class CDocxTextLineBox;
namespace wml {
class CTable;
class CTableProperties;
}  // namespace wml

class CDocxTable final : public CStoredPlacement<ITableTarget> {
 public:
  CDocxTable(std::weak_ptr<CDocxLayoutTarget> target, std::shared_ptr<wml::CTable> element,
             bool inFlow);
  // A floating table in `box`, which its bounds place and size.
  CDocxTable(std::weak_ptr<CDocxLayoutTarget> target, std::shared_ptr<CDocxTextLineBox> box);
  ~CDocxTable() override = default;

  // Slot 0: kept for a floating table only: its box on the page.
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 4: kept for an in-flow table only.
  void SetRelativeBounds(const LayoutRect& offsets) override;
  LayoutRect GetRelativeBounds() override { return bounds_; }
  // Slots 6 to 9.
  void SetRowCount(int64_t rows) override { rowCount_ = rows; }
  void SetColumnCount(int64_t columns) override { columnCount_ = columns; }
  void SetRowHeights(const std::vector<int32_t>& heights) override { rowHeights_ = heights; }
  void SetColumnWidths(const std::vector<int32_t>& widths) override { columnWidths_ = widths; }
  // Slot 10: a new w:tr (the first call writes w:tblPr and w:tblGrid);
  // empty without target or table, and for a grid that does not match.
  std::shared_ptr<ITableRowTarget> NewRow() override;
  // Slot 11: a table that got no row leaves the body, and every cell left
  // without a paragraph gets an empty one (a cell must end with one).
  void Finish() override;

  // The table comes first in its page's flow, after the page's anchor
  // paragraph: Finish raises the page's top margin edge by that
  // paragraph's line and half the first row's widest top border, which is
  // drawn inside the table, so that the table's top ruling lands where the
  // flow was to start.
  void StartPageFlow() { startsPageFlow_ = true; }

 private:
  // The table properties and grid; false (and the table out of the body)
  // when the counts and lists disagree.
  bool EnsureProperties();

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<wml::CTable> element_;
  std::shared_ptr<CDocxTextLineBox> box_;
  std::shared_ptr<wml::CTableProperties> properties_;
  bool inFlow_;
  bool broken_ = false;
  bool hasRows_ = false;
  bool startsPageFlow_ = false;
  int64_t rowCount_ = 0;
  int64_t columnCount_ = 0;
  std::vector<int32_t> rowHeights_;
  std::vector<int32_t> columnWidths_;
};
