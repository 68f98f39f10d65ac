#include "writers/pages/pages_table_cell.h"

#include <algorithm>

#include "writers/pages/pages_drawables_part.h"
#include "writers/pages/pages_paragraph.h"
#include "writers/pages/sf/sf_values.h"

namespace pages {

CPagesTableCell::CPagesTableCell(std::shared_ptr<CPagesTabularModel> table, CPagesDrawablesPart* drawables,
                                 CPagesDocumentModel* model, const PagesTabularCell& cell)
    : table_(std::move(table)), drawables_(drawables), model_(model), cell_(cell) {}

CPagesTableCell::~CPagesTableCell() {
  if (table_) table_->Finish(cell_);
}

void CPagesTableCell::SetRowSpan(int64_t span) {
  if (Covered() || span <= 1) return;
  table_->SetRowSpan(cell_, static_cast<int32_t>(std::min<int64_t>(span, INT32_MAX)));
}

void CPagesTableCell::SetColumnSpan(int64_t span) {
  if (Covered() || span <= 1) return;
  table_->SetColumnSpan(cell_, static_cast<int32_t>(std::min<int64_t>(span, INT32_MAX)));
}

void CPagesTableCell::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!Covered()) table_->SetFill(cell_, red, green, blue, 255);
}

std::shared_ptr<IWriterParagraph> CPagesTableCell::NewParagraph() {
  if (Covered()) return nullptr;
  CXmlNode body = table_->GetTextBody(cell_);
  if (!body.GetNode()) return nullptr;
  return std::make_shared<CPagesParagraph>(drawables_, model_, body);
}

void CPagesTableCell::SetBorder(TableCellSide side, const LayoutRect&, const TableCellBorder& border) {
  if (Covered() || !border.drawn) return;
  PagesCellSide pagesSide = kPagesTop;
  switch (side) {
    case TableCellSide::kTop: pagesSide = kPagesTop; break;
    case TableCellSide::kLeft: pagesSide = kPagesLeft; break;
    case TableCellSide::kRight: pagesSide = kPagesRight; break;
    case TableCellSide::kBottom: pagesSide = kPagesBottom; break;
  }
  CXmlNode stroke = table_->GetBorder(cell_, pagesSide);
  if (!stroke.GetNode()) return;
  uint32_t c = border.color;
  sf::WriteColor(stroke, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                 static_cast<uint8_t>(c >> 24), true);
  stroke.SetAttributeFloat("sf:width", border.width);
  sf::WritePattern(stroke, border.dashStyle == 0 ? 0 : 1, true);
}

}  // namespace pages
