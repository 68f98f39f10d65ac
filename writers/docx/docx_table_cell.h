#pragma once

// CDocxTableCell: one w:tc of a row: width, spans and merges, borders,
// shading, text direction and the cell's paragraphs. A position that a
// column span covers is merged away: its w:tc leaves the row, so that the
// first cell's w:gridSpan covers it; vertically merged positions stay and
// carry w:vMerge "continue".

#include <cstdint>
#include <memory>

#include "layout/export/table_cell_base.h"

class CDocxLayoutTarget;
namespace wml {
class CTableCell;
class CTableCellProperties;
class CTableRow;
}  // namespace wml

class CDocxTableCell final : public CTableCellBase {
 public:
  // Appends the cell's w:tc with its w:tcPr to the row.
  CDocxTableCell(const std::shared_ptr<wml::CTableRow>& row, std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxTableCell() override = default;

  // Slots 0, 1: nothing (the grid indices are not needed).
  // Slot 2: w:vMerge "restart" from 2 rows on.
  void SetRowSpan(int64_t span) override;
  // Slot 3: w:gridSpan from 2 columns on.
  void SetColumnSpan(int64_t span) override;
  // Slot 4: a merged-away position leaves the row; the cell writes nothing
  // after it.
  void SetHorizontalMerge(uint8_t merged) override;
  // Slot 5: w:vMerge "continue", or "restart" for 0.
  void SetVerticalMerge(uint8_t merged) override;
  // Slot 6: w:tcW, the width in twips ("dxa").
  void SetBounds(const LayoutRect& bounds) override;
  // Slots 7 to 10 (SetBorder below): the side in w:tcBorders for a drawn
  // border. Slots 11 to 14: nothing (the table's cell margins are 0
  // already).
  // Slot 15: an empty w:p.
  void SetEmpty() override;
  // Slot 16: w:shd clear, auto, RRGGBB.
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 17: a new w:p of the cell; empty once merged away or without
  // target.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slots 20 to 23: the text direction from the rotation and the vertical
  // flag (w:textDirection).
  int32_t GetTextRotation() override { return static_cast<int32_t>(rotation_); }
  void SetTextRotation(int32_t degrees) override;
  uint8_t IsVertical() override { return vertical_ ? 1 : 0; }
  void SetVertical(uint8_t vertical) override;

 private:
  // The side's border: colour (the low 24 bits of the ARGB), width in
  // eighths of a point and style; a side that is not drawn writes nothing.
  void SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border) override;
  void ApplyTextDirection();

  std::shared_ptr<wml::CTableCell> element_;
  std::shared_ptr<wml::CTableCellProperties> properties_;
  std::weak_ptr<CDocxLayoutTarget> target_;
  int64_t rowSpan_ = -1;
  int64_t columnSpan_ = -1;
  LayoutRect bounds_;
  bool mergedAway_ = false;
  bool vertical_ = false;
  uint32_t rotation_ = 0;
};
