#pragma once

// CPptTableCell: one cell of a slide table. Its text and background go into
// a rectangle text box that is a member of the table's group (a child
// anchor in slide coordinates); each drawn border becomes a line member of
// the group. The group keeps its cell boxes before its lines, so every
// background is drawn before every border.
//
// A border's width becomes lineWidth in EMU (1270 below 1, at most 30480);
// its colour lineColor, except colour 0, which leaves the template's line
// colour. A side that no ruling covers is not drawn.

#include <cstdint>
#include <memory>

#include "layout/export/table_cell_base.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/sp_container.h"

namespace ppt97 {

class CPptSlideDrawing;
class CPptTextBox;

class CPptTableCell final : public CTableCellBase {
 public:
  // Without slide or group the cell has no text box and writes nothing.
  CPptTableCell(const std::shared_ptr<CPptSlideDrawing>& slide,
                const std::shared_ptr<officeart::CSpgrContainerData>& group);
  ~CPptTableCell() override = default;

  // Slots 0 to 3: nothing.
  // Slots 4, 5: a position that continues a merged cell. Its box would lie
  // over the merged cell's own and hide it, so the box leaves the group;
  // what the cell is given afterwards (the merged cell's text again, its
  // fill) goes to the removed box. Its borders are drawn.
  void SetHorizontalMerge(uint8_t merged) override;
  void SetVerticalMerge(uint8_t merged) override;
  // Slot 6: stored and handed to the text box (a child anchor).
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 15: a box that got no paragraph gets one empty 8-point run.
  void SetEmpty() override;
  // Slot 16: the box's fill.
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 17: a paragraph of the box; empty without a box.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slot 21: not written.
  // Slot 23: vertical text flow.
  void SetVertical(uint8_t vertical) override;

  const std::shared_ptr<CPptTextBox>& GetTextBox() const { return textBox_; }
  const std::shared_ptr<officeart::CSpContainerData>& GetTopBorder() const { return top_; }
  const std::shared_ptr<officeart::CSpContainerData>& GetLeftBorder() const { return left_; }
  const std::shared_ptr<officeart::CSpContainerData>& GetRightBorder() const { return right_; }
  const std::shared_ptr<officeart::CSpContainerData>& GetBottomBorder() const { return bottom_; }
  LayoutRect GetBounds() const { return bounds_; }

 private:
  void LeaveGroup(uint8_t merged);
  // Slots 7 to 10: a line from the segment's first to its second point.
  void SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border) override;
  void DrawBorder(std::shared_ptr<officeart::CSpContainerData>& side, const LayoutRect& segment,
                  const TableCellBorder& border);
  // Slots 11 to 14: the insets of the box become 0 (the page export places
  // the text inside the cell itself, the first line through its paragraph's
  // space before, which becomes the top inset: Impress sets no space above
  // a box's first paragraph).
  void ClearMargin(TableCellSide side) override;

  std::weak_ptr<CPptSlideDrawing> slide_;
  std::weak_ptr<officeart::CSpgrContainerData> group_;
  std::shared_ptr<officeart::CSpContainerData> top_;
  std::shared_ptr<officeart::CSpContainerData> left_;
  std::shared_ptr<officeart::CSpContainerData> right_;
  std::shared_ptr<officeart::CSpContainerData> bottom_;
  std::shared_ptr<CPptTextBox> textBox_;
  LayoutRect bounds_{};
  bool merged_ = false;
};

}  // namespace ppt97
