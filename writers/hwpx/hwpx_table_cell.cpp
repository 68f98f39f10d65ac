/*
 * Builds one table cell with its child elements, which the setters fill in. Paragraphs from
 * NewParagraph write into the cell's subList and share text_ with it. The destructor's Commit puts
 * the cell into its row and its text into the preview, so cells follow the order in which they are
 * released, not their addresses.
 */
#include "writers/hwpx/hwpx_table_cell.h"

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_paragraph.h"
#include "writers/hwpx/hwpx_table.h"
#include "writers/hwpx/hwpx_text_body.h"

namespace hwpx {

CHwpxTableCell::CHwpxTableCell(std::shared_ptr<CHwpxLayoutTarget> target, std::shared_ptr<HwpxTableState> table,
                               const owpml::CTr& row)
    : target_(std::move(target)), table_(std::move(table)), row_(row), cell_(row.NewTc()) {
  cell_.SetInt("borderFillIDRef", table_->borderFillId);
  subList_ = cell_.AddSubList();
  address_ = cell_.AddCellAddr();
  span_ = cell_.AddCellSpan();
  size_ = cell_.AddCellSz();
  owpml::CElement margin = cell_.AddCellMargin();
  for (const char* name : {"linkListIDRef", "linkListNextIDRef", "textWidth", "textHeight"}) subList_.SetInt(name, 0);
  subList_.SetDigit("hasTextRef", 0);
  subList_.SetDigit("hasNumRef", 0);
  for (const char* name : {"left", "right", "top", "bottom"}) margin.SetInt(name, 0);
}

CHwpxTableCell::~CHwpxTableCell() {
  try {
    // An exception leaving a destructor would end the program, so a failed commit is swallowed.
    Commit();
  } catch (...) {
  }
}

void CHwpxTableCell::SetRow(int64_t row) {
  // Rows arrive counted from the bottom and are written from the top: of 5 rows, row 4 gets
  // address 0 and row 0 gets 4.
  rowAddress_ = ClampToInt32(static_cast<int64_t>(table_->rowCount) - 1 - row);
  address_.SetInt("rowAddr", rowAddress_);
}

void CHwpxTableCell::SetColumn(int64_t column) { address_.SetInt("colAddr", ClampToInt32(column)); }

void CHwpxTableCell::SetRowSpan(int64_t span) {
  if (span == 0) {
    span_.SetInt("rowSpan", 1);
    return;
  }
  span_.SetInt("rowSpan", ClampToInt32(span));
  // The row given to SetRow is the lowest of the span, so the address moves up: address 4 with
  // span 3 becomes 2. rowAddress_ keeps the unmoved value, so a repeated call does not shift
  // twice, but SetRow must come first.
  address_.SetInt("rowAddr", ClampToInt32(static_cast<int64_t>(rowAddress_) - span + 1));
}

// A span of 0 means not spanned and is written as 1.
void CHwpxTableCell::SetColumnSpan(int64_t span) { span_.SetInt("colSpan", span == 0 ? 1 : ClampToInt32(span)); }

void CHwpxTableCell::SetBounds(const LayoutRect& bounds) {
  size_.SetInt("width", CHwpxTable::Extent(bounds.x1, bounds.x2));
  size_.SetInt("height", CHwpxTable::Extent(bounds.y1, bounds.y2));
}

std::shared_ptr<IWriterParagraph> CHwpxTableCell::NewParagraph() {
  if (!target_ || !subList_.IsValid()) return nullptr;
  return std::make_shared<CHwpxTextBody>(target_, subList_, text_);
}

void CHwpxTableCell::SetVertical(uint8_t vertical) {
  subList_.SetText("textDirection", vertical ? "VERTICAL" : "HORIZONTAL");
  subList_.SetText("lineWrap", "BREAK");
  subList_.SetText("vertAlign", "CENTER");
}

void CHwpxTableCell::Commit() {
  if (subList_.IsValid() && !subList_.GetNode().HasChildren()) {
    // An empty cell holds one empty paragraph of the first paragraph
    // property, which must exist by then.
    if (target_ && target_->GetParaPropertyCounter() == 0) CHwpxParagraph(target_, owpml::CP());
    owpml::CP paragraph = subList_.AddP();
    paragraph.SetParaPrIDRef(1);
    paragraph.AddRun().SetCharPrIDRef(1);
  }
  // A cell covered by a merge stays out of both the row and the preview.
  if (horizontallyMerged_ || verticallyMerged_) return;
  row_.AppendTc(cell_);
  if (target_ && target_->GetPackage() && target_->GetPackage()->GetPreviewText())
    target_->GetPackage()->GetPreviewText()->AppendText(*text_);
}

}  // namespace hwpx
