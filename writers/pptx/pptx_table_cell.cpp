/*
 * Writes one table cell: its text body, spans, merges, borders, margins and fill. The constructor
 * creates the body and the cell properties, which the other methods look up and extend. A new cell
 * holds a placeholder paragraph so that it is valid even if nothing is added, and SetEmpty and
 * NewParagraph remove it before they add their own.
 */
#include "writers/pptx/pptx_table_cell.h"

#include <algorithm>
#include <limits>

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_paragraph.h"
#include "writers/pptx/pptx_text_box.h"
#include "writers/pptx/slide_geometry.h"

namespace {

// Limits a span to the 32-bit range instead of letting the cast wrap: 3000000000 becomes
// 2147483647.
int32_t ClampSpan(int64_t span) {
  return static_cast<int32_t>(std::clamp<int64_t>(span, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The colour is packed with alpha in the top byte, then red, green and blue. For 0x80FF0000 the
// line is red (255, 0, 0) with alpha 128, and 128 / 255 * 100000 is cut to 50196, about 50 percent
// in DrawingML's thousandths of a percent.
void SetBorderLine(dml::CLineProperties* line, const TableCellBorder& border) {
  if (!line) return;
  // A negative width becomes 0, since a line width may not be negative.
  line->SetW(std::max(PointsToEmu(border.width), 0));
  if (auto fill = line->AddSolidFill()) {
    auto color = fill->AddSrgbClr((border.color >> 16) & 0xFF, (border.color >> 8) & 0xFF, border.color & 0xFF);
    uint32_t alpha = border.color >> 24;
    if (color) color->AddAlpha(static_cast<uint32_t>(alpha / 255.0 * 100000.0));
  }
  line->SetPrstDash(dml::PresetLineDashVal::kSolid);
}

CPptxTableCell::CPptxTableCell(std::shared_ptr<dml::CTableCell> cell) : cell_(std::move(cell)) {
  if (!cell_ || !cell_->GetNode()) return;
  if (auto body = cell_->AddTxBody()) {
    body->AddBodyPr();
    body->AddLstStyle();
    // DrawingML requires at least one paragraph in a text body. The flag records that the one
    // present is only the placeholder.
    placeholderParagraph_ = body->AddP() != nullptr;
  }
  cell_->AddTcPr();
}

// Removes every "a:p" of the body, so it has to run before the first real paragraph is added. The
// flag is cleared at the first call, which keeps later calls from deleting real text.
void CPptxTableCell::TakePlaceholder() {
  if (!placeholderParagraph_) return;
  placeholderParagraph_ = false;
  if (auto body = cell_ ? cell_->FindTxBody() : nullptr) body->RemoveChildren("a:p");
}

void CPptxTableCell::SetRowSpan(int64_t span) {
  // A span of 0 leaves the attribute unwritten; other values are written, including 1.
  if (cell_ && span != 0) cell_->SetRowSpan(ClampSpan(span));
}

void CPptxTableCell::SetColumnSpan(int64_t span) {
  if (cell_ && span != 0) cell_->SetGridSpan(ClampSpan(span));
}

void CPptxTableCell::SetHorizontalMerge(uint8_t merged) {
  // Only a set flag is written; 0 does not take back an earlier merge.
  if (cell_ && merged) cell_->SetHMerge(true);
}

void CPptxTableCell::SetVerticalMerge(uint8_t merged) {
  if (cell_ && merged) cell_->SetVMerge(true);
}

void CPptxTableCell::SetBorder(TableCellSide side, const LayoutRect&, const TableCellBorder& border) {
  auto properties = cell_ ? cell_->FindTcPr() : nullptr;
  if (!properties) return;
  switch (side) {
    case TableCellSide::kTop: SetBorderLine(properties->AddLnT().get(), border); break;
    case TableCellSide::kLeft: SetBorderLine(properties->AddLnL().get(), border); break;
    case TableCellSide::kRight: SetBorderLine(properties->AddLnR().get(), border); break;
    case TableCellSide::kBottom: SetBorderLine(properties->AddLnB().get(), border); break;
  }
}

void CPptxTableCell::ClearMargin(TableCellSide side) {
  auto properties = cell_ ? cell_->FindTcPr() : nullptr;
  if (!properties) return;
  switch (side) {
    case TableCellSide::kLeft: properties->SetMarL(0); break;
    case TableCellSide::kRight: properties->SetMarR(0); break;
    case TableCellSide::kTop: properties->SetMarT(0); break;
    case TableCellSide::kBottom: properties->SetMarB(0); break;
  }
}

// Adds a paragraph without text whose end mark is 6 points high (sizes are in hundredths of a
// point) at 100 percent line spacing, so that the default text size does not force an empty row to
// be taller.
void CPptxTableCell::SetEmpty() {
  auto body = cell_ ? cell_->FindTxBody() : nullptr;
  if (!body) return;
  TakePlaceholder();
  auto paragraph = body->AddP();
  if (!paragraph) return;
  if (auto properties = paragraph->AddPPr()) {
    if (auto spacing = properties->AddLnSpc()) spacing->SetSpcPct(100000);
  }
  if (auto end = paragraph->AddEndParaRPr()) end->SetSz(600);
}

void CPptxTableCell::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  auto properties = cell_ ? cell_->FindTcPr() : nullptr;
  if (auto fill = properties ? properties->AddSolidFill() : nullptr) fill->AddSrgbClr(red, green, blue);
}

std::shared_ptr<IWriterParagraph> CPptxTableCell::NewParagraph() {
  auto body = cell_ ? cell_->FindTxBody() : nullptr;
  if (!body) return nullptr;
  TakePlaceholder();
  auto paragraph = body->AddP();
  if (!paragraph) return nullptr;
  // The first paragraph's space before goes into the cell's top margin.
  std::shared_ptr<dml::CTableCellProperties> top;
  // Only the first call passes the cell properties on; later paragraphs get null and so cannot
  // touch the margin.
  if (!hasParagraph_) top = cell_->FindTcPr();
  hasParagraph_ = true;
  // Widened before the subtraction so that distant coordinates do not overflow. The sign is
  // dropped below: y1 = 500 and y2 = 200 give 300. The height is read now, so the cell's bounds
  // must be set before its paragraphs are made.
  const int64_t height = static_cast<int64_t>(bounds_.y2) - bounds_.y1;
  return std::make_shared<CPptxParagraph>(std::move(paragraph), nullptr, true, std::move(top),
                                          height < 0 ? -height : height);
}
