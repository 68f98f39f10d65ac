/*
 * Passes text, fill and position on to a text box made in the constructor, and draws each border
 * as a line shape of its own in the same group. The box is owned here and may be null, so each
 * forwarding call tests it; slide and group are held weakly and locked again for each border or
 * removal. A merged cell only loses its box's place in the group, so later calls on the box still
 * work.
 */
#include "writers/office97/ppt/builder/ppt_table_cell.h"

#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"

namespace ppt97 {

namespace {

constexpr uint16_t kPropTextLeft = 0x0081;
constexpr uint16_t kPropTextRight = 0x0083;
constexpr uint16_t kPropTextBottom = 0x0084;
constexpr uint16_t kPropLineColor = 0x01C0;
constexpr uint16_t kPropLineWidth = 0x01CB;
// At 12700 EMU per point these are 0.1 and 2.4 points.
constexpr int32_t kMinLineWidth = 1270;
constexpr int32_t kMaxLineWidth = 30480;

}  // namespace

CPptTableCell::CPptTableCell(const std::shared_ptr<CPptSlideDrawing>& slide,
                             const std::shared_ptr<officeart::CSpgrContainerData>& group)
    : slide_(slide), group_(group) {
  if (slide && group) textBox_ = slide->CreateMemberTextBox(group);
}

void CPptTableCell::SetHorizontalMerge(uint8_t merged) { LeaveGroup(merged); }

void CPptTableCell::SetVerticalMerge(uint8_t merged) { LeaveGroup(merged); }

void CPptTableCell::LeaveGroup(uint8_t merged) {
  // A cell merged in both directions comes here twice, and merged_ lets only the first call remove
  // the box. A 0 never brings it back.
  if (!merged || merged_ || !textBox_) return;
  merged_ = true;
  auto slide = slide_.lock();
  auto group = group_.lock();
  if (slide && group) slide->RemoveFromGroup(*group, textBox_->GetShape());
}

void CPptTableCell::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  if (textBox_) textBox_->SetBounds(bounds);
}

void CPptTableCell::SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border) {
  switch (side) {
    case TableCellSide::kTop: DrawBorder(top_, segment, border); break;
    case TableCellSide::kLeft: DrawBorder(left_, segment, border); break;
    case TableCellSide::kRight: DrawBorder(right_, segment, border); break;
    case TableCellSide::kBottom: DrawBorder(bottom_, segment, border); break;
  }
}

void CPptTableCell::DrawBorder(std::shared_ptr<officeart::CSpContainerData>& side, const LayoutRect& segment,
                               const TableCellBorder& border) {
  if (!border.drawn) return;
  auto slide = slide_.lock();
  if (!slide) return;
  auto group = group_.lock();
  if (!group) return;
  auto line = slide->CreateMemberLine(group);
  if (!line) return;
  side = line;
  officeart::InitChildAnchor(line->childAnchor);
  officeart::SetChildAnchorRect(line->childAnchor, segment.x1, segment.y1, segment.x2, segment.y2);
  auto& list = line->shapePrimaryOptions.properties;
  int32_t emu = PointsToEmu(border.width);
  // The minimum replaces only widths that round to 0 or less: 0 points gives 1270, while 0.05
  // points keeps its 635. 3 points, 38100, is cut to 30480.
  if (emu < 1) emu = kMinLineWidth;
  if (emu > kMaxLineWidth) emu = kMaxLineWidth;
  officeart::EnsureFoptProperty(list, kPropLineWidth)->SetValue(static_cast<uint32_t>(emu));
  if (border.color != 0) {
    officeart::EnsureFoptProperty(list, kPropLineColor)
        ->SetColor((border.color >> 16) & 0xFF, (border.color >> 8) & 0xFF, border.color & 0xFF);
  }
}

void CPptTableCell::ClearMargin(TableCellSide side) {
  if (!textBox_) return;
  switch (side) {
    case TableCellSide::kLeft: textBox_->SetInset(kPropTextLeft, 0.0f); break;
    case TableCellSide::kRight: textBox_->SetInset(kPropTextRight, 0.0f); break;
    case TableCellSide::kBottom: textBox_->SetInset(kPropTextBottom, 0.0f); break;
    case TableCellSide::kTop:
      // This 0 can be replaced when the box finishes its records: a first paragraph whose space
      // before is -40 master units then gives a top inset of 5 points.
      textBox_->SetTopInset(0.0f);
      textBox_->SetFirstSpaceAsInset();
      break;
  }
}

void CPptTableCell::SetEmpty() {
  // Belongs after the point where a paragraph could still come: the box ignores the call once
  // NewParagraph has made its style atom, and called earlier, the placeholder's paragraph run
  // would stay in front of the real ones.
  if (textBox_) textBox_->SetEmptyText();
}

void CPptTableCell::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (textBox_) textBox_->SetFillColor(red, green, blue);
}

std::shared_ptr<IWriterParagraph> CPptTableCell::NewParagraph() {
  if (!textBox_) return nullptr;
  // The box also returns null when making the paragraph throws, so callers have to test the
  // result.
  return textBox_->NewParagraph();
}

void CPptTableCell::SetVertical(uint8_t vertical) {
  if (textBox_) textBox_->SetVertical(vertical);
}

}  // namespace ppt97
