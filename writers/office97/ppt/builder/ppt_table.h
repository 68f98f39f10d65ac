#pragma once

// CPptTable: a table of a slide, written the way PowerPoint 97 files hold
// tables: a group on the slide whose first member, the group shape, carries
// the table's rectangle, its table properties (0x039F = 1) and the row
// heights (0x03A0, an array of 32-bit heights in master units, the last
// height given first), followed by the cells' boxes and border lines that
// the rows and cells add (CPptTableRow, CPptTableCell).
//
// The table refers to its slide drawing weakly; without one every call only
// stores its values.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/table_targets.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/sp_container.h"

namespace ppt97 {

class CPptSlideDrawing;

class CPptTable final : public ITableTarget {
 public:
  explicit CPptTable(const std::shared_ptr<CPptSlideDrawing>& slide);
  ~CPptTable() override = default;

  // Slot 0: stored; with a group shape also its FSPGR rectangle and client
  // anchor (top, left, right, bottom cut to 16 bits).
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return static_cast<int32_t>(zOrder_); }
  void SetZOrder(int32_t zOrder) override { zOrder_ = static_cast<uint32_t>(zOrder); }
  // Slots 4, 5: nothing is written.
  void SetRelativeBounds(const LayoutRect&) override {}
  LayoutRect GetRelativeBounds() override { return {}; }
  // Slots 6, 7: stored only.
  void SetRowCount(int64_t rows) override { rowCount_ = rows; }
  void SetColumnCount(int64_t columns) override { columnCount_ = columns; }
  // Slot 8: replaces the row-height array; an empty vector does nothing.
  void SetRowHeights(const std::vector<int32_t>& heights) override;
  // Slot 9: nothing is written.
  void SetColumnWidths(const std::vector<int32_t>&) override {}
  // Slot 10: a row making cells in this table's group.
  std::shared_ptr<ITableRowTarget> NewRow() override;
  // Slot 11: the group's rectangle (FSPGR and client anchor) grown to
  // every member's child anchor. Impress maps the members' union onto the
  // group's anchor, so a cell box reaching past the table (a last row's
  // text a point below its rule) would scale the whole table, its rules
  // drifting up to a point off theirs at its foot. Nothing before
  // SetBounds.
  void Finish() override;

  const std::shared_ptr<officeart::CSpgrContainerData>& GetGroup() const { return group_; }
  const std::shared_ptr<officeart::CSpContainerData>& GetGroupShape() const { return groupShape_; }
  int64_t GetRowCount() const { return rowCount_; }
  int64_t GetColumnCount() const { return columnCount_; }

 private:
  std::weak_ptr<CPptSlideDrawing> slide_;
  std::shared_ptr<officeart::CSpgrContainerData> group_;
  std::shared_ptr<officeart::CSpContainerData> groupShape_;
  LayoutRect bounds_{};
  bool placed_ = false;
  uint32_t zOrder_ = 0;
  int64_t rowCount_ = 0;
  int64_t columnCount_ = 0;
};

}  // namespace ppt97
