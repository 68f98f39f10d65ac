#pragma once

// A table of the slide: a graphic frame ("p:graphicFrame", "Table" + id)
// holding a DrawingML table, its rows ("a:tr") and cells ("a:tc"). Cells
// have solid borders of the page's widths and colours, no inner margins,
// an optional solid fill and their paragraphs (which carry no links).
// Rows and cells are written in the order the page export makes them.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/table_targets.h"

class ILayoutPage;

namespace dml {
class CLineProperties;
class CTableCell;
class CTableRow;
}  // namespace dml
namespace pml {
class CGraphicalObjectFrame;
}

class CPptxTableCell : public ITableCellTarget {
 public:
  // Writes an empty text body (with one empty paragraph until text comes)
  // and empty cell properties into `cell`.
  explicit CPptxTableCell(std::shared_ptr<dml::CTableCell> cell);

  void SetRow(int64_t row) override { row_ = row; }
  void SetColumn(int64_t column) override { column_ = column; }
  // "rowSpan" / "gridSpan" for spans other than 0.
  void SetRowSpan(int64_t span) override;
  void SetColumnSpan(int64_t span) override;
  // "hMerge" / "vMerge" "1" for a position that continues a span.
  void SetHorizontalMerge(uint8_t merged) override;
  void SetVerticalMerge(uint8_t merged) override;
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  // Solid borders of the border's width (negative widths as 0) and ARGB
  // colour; the segment is not used.
  void SetTopBorder(const LayoutRect& segment, const TableCellBorder& border) override;
  void SetLeftBorder(const LayoutRect& segment, const TableCellBorder& border) override;
  void SetRightBorder(const LayoutRect& segment, const TableCellBorder& border) override;
  void SetBottomBorder(const LayoutRect& segment, const TableCellBorder& border) override;
  // The inner margin of that side becomes 0.
  void ClearLeftMargin() override;
  void ClearRightMargin() override;
  void ClearTopMargin() override;
  void ClearBottomMargin() override;
  // One empty paragraph with a 6-point end mark.
  void SetEmpty() override;
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // A further paragraph of the cell, without links.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  void SetTextRotation(int32_t) override {}
  void SetVertical(uint8_t) override {}

 private:
  // Drops the empty paragraph the cell holds until its first one.
  void TakePlaceholder();

  std::shared_ptr<dml::CTableCell> cell_;
  LayoutRect bounds_;
  int64_t row_ = 0;
  int64_t column_ = 0;
  bool placeholderParagraph_ = false;
};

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

class CPptxTable : public ITableTarget {
 public:
  // Writes the frame's non-visual properties, its empty transform and the
  // table with its style and an empty column grid into `frame`.
  CPptxTable(std::shared_ptr<pml::CGraphicalObjectFrame> frame, std::shared_ptr<ILayoutPage> builder,
             uint64_t id);

  // The frame's transform.
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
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
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  int64_t rows_ = 0;
  int64_t columns_ = 0;
};

// "w", a solid fill of the ARGB colour (alpha as "a:alpha") and a solid
// dash for one cell border.
void SetBorderLine(dml::CLineProperties* line, const TableCellBorder& border);
