/*
 * Builds one w:tc at the end of a row and writes most settings into its w:tcPr as soon as they
 * arrive. Only the text direction is worked out from two stored values, the rotation and the
 * vertical flag. A cell that could not be made, or that a horizontal merge took out of the row,
 * has no element and no properties; the setters then leave the XML alone and NewParagraph returns
 * null.
 */
#include "writers/docx/docx_table_cell.h"

#include <cstdlib>

#include "layout/export/unit_rounding.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_paragraph.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/border.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/shading.h"
#include "writers/docx/wml/table_cell.h"
#include "writers/docx/wml/table_cell_properties.h"
#include "writers/docx/wml/table_row.h"
#include "writers/ooxml/number_text.h"

namespace {

constexpr uint32_t kWidthDxa = 1;
constexpr uint32_t kMergeContinue = 0;
constexpr uint32_t kMergeRestart = 1;

const char* BorderStyleName(int32_t style) {
  switch (style) {
    case 1:
      return "dashed";
    case 2:
      return "dotted";
    case 3:
      return "dotDash";
    case 4:
      return "dotDotDash";
    // Style 0 and any number not listed come out as a plain line.
    default:
      return "single";
  }
}

// ST_TextDirection indexes: btLr, lrTb, lrTbV, tbLrV, tbRl, tbRlV.
constexpr uint32_t kBottomToTopLeftToRight = 0;
constexpr uint32_t kLeftToRightVertical = 2;
constexpr uint32_t kTopToBottomRightToLeft = 4;
constexpr uint32_t kTopToBottomRightToLeftVertical = 5;
constexpr uint32_t kNoDirection = 0xFFFFFFFF;

// At 90 degrees horizontal text gets tbRl and vertical text tbRlV; 270 gives btLr for both.
// Horizontal text at 0 or 180 and any angle between the quarter turns give no direction. Neither
// does a negative angle, as -90 arrives here as 4294967206.
uint32_t CellTextDirection(bool vertical, uint32_t rotation) {
  if (vertical) {
    if (rotation == 0 || rotation == 180) return kLeftToRightVertical;
    if (rotation == 90) return kTopToBottomRightToLeftVertical;
    if (rotation == 270) return kBottomToTopLeftToRight;
    return kNoDirection;
  }
  if (rotation == 90) return kTopToBottomRightToLeft;
  if (rotation == 270) return kBottomToTopLeftToRight;
  return kNoDirection;
}

}  // namespace

CDocxTableCell::CDocxTableCell(const std::shared_ptr<wml::CTableRow>& row,
                               std::weak_ptr<CDocxLayoutTarget> target)
    : target_(std::move(target)) {
  if (!row) return;
  element_ = row->AddCell();
  if (element_) properties_ = element_->AddTcPr();
}

void CDocxTableCell::SetRowSpan(int64_t span) {
  rowSpan_ = span;
  // WordprocessingML stores no row count: this cell starts the merge, and the cells below carry it
  // on with their own "continue" mark.
  if (properties_ && span >= 2) properties_->AddVMerge(kMergeRestart);
}

void CDocxTableCell::SetColumnSpan(int64_t span) {
  columnSpan_ = span;
  if (properties_ && span >= 2) {
    AddValueChild(*properties_, "w:gridSpan", Int64ToString(span));
  }
}

void CDocxTableCell::SetHorizontalMerge(uint8_t merged) {
  if (!merged) return;
  mergedAway_ = true;
  if (target_.expired() || !element_) return;
  // The w:gridSpan of the cell to the left already covers this column, so a w:tc left here would
  // add one too many. In a row of three columns whose first cell spans two, two w:tc remain.
  UnlinkNode(*element_);
  element_.reset();
  properties_.reset();
}

void CDocxTableCell::SetVerticalMerge(uint8_t merged) {
  // Unlike a horizontal merge, a vertical one keeps the covered cell in its row. A "restart" with
  // no "continue" below it is an ordinary single cell.
  if (properties_) properties_->AddVMerge(merged ? kMergeContinue : kMergeRestart);
}

void CDocxTableCell::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  if (!properties_) return;
  // Widened to 64 bits so that the subtraction cannot overflow; edges in reverse order give the
  // same width, 3000 and 1000 making 2000 twips.
  const int64_t width = std::llabs(int64_t{bounds.x2} - int64_t{bounds.x1});
  properties_->AddTcW(kWidthDxa, TruncateToInt32(static_cast<double>(width)));
}

void CDocxTableCell::SetBorder(TableCellSide side, const LayoutRect&, const TableCellBorder& border) {
  if (!properties_ || border.drawn == 0) return;
  std::shared_ptr<wml::CBorder> element;
  switch (side) {
    case TableCellSide::kTop: element = properties_->AddTopBorder(); break;
    case TableCellSide::kLeft: element = properties_->AddLeftBorder(); break;
    case TableCellSide::kRight: element = properties_->AddRightBorder(); break;
    case TableCellSide::kBottom: element = properties_->AddBottomBorder(); break;
  }
  if (!element) return;
  // The colour is packed as 0xRRGGBB: 0x1A2B3C gives red 1A, green 2B and blue 3C, and the casts
  // drop any higher bits.
  element->SetColor(false, static_cast<uint8_t>(border.color >> 16),
                    static_cast<uint8_t>(border.color >> 8), static_cast<uint8_t>(border.color));
  // w:sz counts eighths of a point, so a width of 0.75 is written as 6.
  element->SetSz(RoundHalfAway(border.width * 8.0f));
  element->SetAttributeString("w:val", BorderStyleName(border.dashStyle));
}

void CDocxTableCell::SetEmpty() {
  // A w:tc needs at least one paragraph; CDocxTable::Finish adds one to cells that still have
  // none.
  if (element_) element_->AddParagraph();
}

void CDocxTableCell::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!properties_) return;
  auto shading = properties_->AddShd();
  if (!shading) return;
  // "clear" means no pattern, so just the w:fill colour shows.
  shading->SetAttributeString("w:val", "clear");
  shading->SetAttributeString("w:color", "auto");
  shading->SetAttributeHexColor("w:fill", false, red, green, blue, "");
}

std::shared_ptr<IWriterParagraph> CDocxTableCell::NewParagraph() {
  if (!element_ || target_.expired()) return nullptr;
  auto paragraph = element_->AddParagraph();
  if (!paragraph) return nullptr;
  return std::make_shared<CDocxParagraph>(target_, std::move(paragraph));
}

void CDocxTableCell::SetTextRotation(int32_t degrees) {
  rotation_ = static_cast<uint32_t>(degrees);
  ApplyTextDirection();
}

void CDocxTableCell::SetVertical(uint8_t vertical) {
  vertical_ = vertical != 0;
  ApplyTextDirection();
}

void CDocxTableCell::ApplyTextDirection() {
  // Worked out afresh from both stored values, so the rotation and the vertical flag may be set in
  // either order.
  const uint32_t direction = CellTextDirection(vertical_, rotation_);
  if (properties_ && direction != kNoDirection) properties_->AddTextDirection(direction);
}
