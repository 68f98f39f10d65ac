#pragma once

// CPptxTableCell: a cell ("a:tc") of a slide table as the page export
// fills it: spans and merges, solid borders of the page's widths and
// colours, no inner margins, an optional solid fill and its paragraphs
// (which carry no links).

#include <cstdint>
#include <memory>

#include "layout/export/table_cell_base.h"

namespace dml {
class CLineProperties;
class CTableCell;
}  // namespace dml

class CPptxTableCell : public CTableCellBase {
 public:
  // Writes an empty text body (with one empty paragraph until text comes)
  // and empty cell properties into `cell`.
  explicit CPptxTableCell(std::shared_ptr<dml::CTableCell> cell);

  // "rowSpan" / "gridSpan" for spans other than 0.
  void SetRowSpan(int64_t span) override;
  void SetColumnSpan(int64_t span) override;
  // "hMerge" / "vMerge" "1" for a position that continues a span.
  void SetHorizontalMerge(uint8_t merged) override;
  void SetVerticalMerge(uint8_t merged) override;
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  // One empty paragraph with a 6-point end mark.
  void SetEmpty() override;
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // A further paragraph of the cell, without links; the first one's space
  // before becomes the cell's top margin ("marT"), since Impress sets no
  // space above a box's first paragraph and the line would rise by it.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;

 private:
  // Solid borders of the border's width (negative widths as 0) and ARGB
  // colour; the segment is not used.
  void SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border) override;
  // The inner margin of that side becomes 0.
  void ClearMargin(TableCellSide side) override;
  // Drops the empty paragraph the cell holds until its first one.
  void TakePlaceholder();

  std::shared_ptr<dml::CTableCell> cell_;
  LayoutRect bounds_;
  bool placeholderParagraph_ = false;
  bool hasParagraph_ = false;
};

// "w", a solid fill of the ARGB colour (alpha as "a:alpha") and a solid
// dash for one cell border.
void SetBorderLine(dml::CLineProperties* line, const TableCellBorder& border);
