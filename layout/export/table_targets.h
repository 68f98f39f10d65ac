#pragma once

// The writer objects of a table: the table (ILayoutPage::AddTable or a
// line box's NewTable), its rows from the top of the table, and one cell
// per grid position. Slots are listed in order; slots the exporters never
// call have an empty default.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/layout_item.h"
#include "layout/table/grid/grid_border.h"

class IWriterParagraph;

// One side of a cell: drawn or not, the line style code of the grid
// (handed on unchanged), the width in points and the ARGB colour.
using TableCellBorder = CGridBorder;

class ITableCellTarget {
 public:
  // Slots 0 to 3: the grid cell's own indices and the spans of this
  // position (0 when the position starts no span).
  virtual void SetRow(int64_t row) = 0;
  virtual void SetColumn(int64_t column) = 0;
  virtual void SetRowSpan(int64_t span) = 0;
  virtual void SetColumnSpan(int64_t span) = 0;
  // Slots 4, 5: the position continues a span to its left or above.
  virtual void SetHorizontalMerge(uint8_t merged) = 0;
  virtual void SetVerticalMerge(uint8_t merged) = 0;
  // Slot 6.
  virtual void SetBounds(const LayoutRect& bounds) = 0;
  // Slots 7 to 10: the side's segment (two end points) and its border.
  virtual void SetTopBorder(const LayoutRect& segment, const TableCellBorder& border) = 0;
  virtual void SetLeftBorder(const LayoutRect& segment, const TableCellBorder& border) = 0;
  virtual void SetRightBorder(const LayoutRect& segment, const TableCellBorder& border) = 0;
  virtual void SetBottomBorder(const LayoutRect& segment, const TableCellBorder& border) = 0;
  // Slots 11 to 14: the inner margin of that side becomes 0.
  virtual void ClearLeftMargin() = 0;
  virtual void ClearRightMargin() = 0;
  virtual void ClearTopMargin() = 0;
  virtual void ClearBottomMargin() = 0;
  // Slot 15: the cell has no text.
  virtual void SetEmpty() = 0;
  // Slot 16.
  virtual void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slot 17: a new paragraph in the cell.
  virtual std::shared_ptr<IWriterParagraph> NewParagraph() = 0;
  // Slots 18 to 20: not called by the exporters.
  virtual void Reserved18() {}
  virtual void Reserved19() {}
  virtual int32_t GetTextRotation() { return 0; }
  // Slot 21: degrees.
  virtual void SetTextRotation(int32_t degrees) = 0;
  // Slot 22: not called.
  virtual uint8_t IsVertical() { return 0; }
  // Slot 23.
  virtual void SetVertical(uint8_t vertical) = 0;
  // Slots 24, 25.
  virtual ~ITableCellTarget() = default;
};

class ITableRowTarget {
 public:
  // Slot 0: writer units.
  virtual void SetHeight(int32_t height) = 0;
  // Slot 1.
  virtual std::shared_ptr<ITableCellTarget> NewCell() = 0;
  // Slots 2, 3.
  virtual ~ITableRowTarget() = default;
};

class ITableTarget : public ILayoutItem {
 public:
  // Slot 4: the table's offsets from the cursor box of the frame it sits
  // in (differences of x1, y1, x2, y2).
  virtual void SetRelativeBounds(const LayoutRect& offsets) = 0;
  // Slot 5: not called by the exporters.
  virtual LayoutRect GetRelativeBounds() { return {}; }
  // Slots 6, 7.
  virtual void SetRowCount(int64_t rows) = 0;
  virtual void SetColumnCount(int64_t columns) = 0;
  // Slots 8, 9: writer units, rows from the top (bottom first for
  // PowerPoint 97), columns from the left.
  virtual void SetRowHeights(const std::vector<int32_t>& heights) = 0;
  virtual void SetColumnWidths(const std::vector<int32_t>& widths) = 0;
  // Slot 10.
  virtual std::shared_ptr<ITableRowTarget> NewRow() = 0;
  // Slot 11: after the last row.
  virtual void Finish() = 0;
  // Slots 12, 13.
  virtual ~ITableTarget() = default;
};
