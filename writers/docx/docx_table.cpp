#include "writers/docx/docx_table.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_page_setup.h"
#include "writers/docx/docx_table_row.h"
#include "writers/docx/docx_text_line_box.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/table.h"
#include "writers/docx/wml/table_cell.h"
#include "writers/docx/wml/table_grid.h"
#include "writers/docx/wml/table_properties.h"
#include "writers/docx/wml/table_row.h"

namespace {

constexpr uint32_t kWidthDxa = 1;
constexpr uint32_t kLayoutFixed = 1;
constexpr uint32_t kTableLook = 0x0660;
// The w:sz (eighths of a point) of the top border of `cell`, 0 without.
int32_t TopBorderSize(const XmlNodeRecord* cell) {
  const XmlNodeRecord* properties = cell ? cell->first_node("w:tcPr") : nullptr;
  const XmlNodeRecord* borders = properties ? properties->first_node("w:tcBorders") : nullptr;
  const XmlNodeRecord* top = borders ? borders->first_node("w:top") : nullptr;
  const auto* size = top ? top->first_attribute("w:sz") : nullptr;
  if (!size) return 0;
  const long value = std::strtol(std::string(size->value(), size->value_size()).c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp(value, 0L, 96L));
}

}  // namespace

CDocxTable::CDocxTable(std::weak_ptr<CDocxLayoutTarget> target,
                       std::shared_ptr<wml::CTable> element, bool inFlow)
    : target_(std::move(target)), element_(std::move(element)), inFlow_(inFlow) {}

CDocxTable::CDocxTable(std::weak_ptr<CDocxLayoutTarget> target, std::shared_ptr<CDocxTextLineBox> box)
    : target_(std::move(target)),
      element_(box ? box->NewTable() : nullptr),
      box_(std::move(box)),
      inFlow_(false) {}

void CDocxTable::SetBounds(const LayoutRect& bounds) {
  if (inFlow_) return;
  bounds_ = bounds;
  if (box_) box_->SetBounds(bounds);
}

void CDocxTable::SetRelativeBounds(const LayoutRect& offsets) {
  if (inFlow_) bounds_ = offsets;
}

bool CDocxTable::EnsureProperties() {
  if (broken_ || !element_) return false;
  if (properties_) return true;
  properties_ = element_->AddTblPr();
  if (!properties_) return false;
  if (inFlow_) {
    // No floating position: a w:tblpPr holding only a distance from the
    // text is ignored by Word, but makes the table float to the top of the
    // margin in LibreOffice.
    properties_->AddTblInd(kWidthDxa, bounds_.x1);
  } else {
    // Its text box places it.
    properties_->AddTblLayout(kLayoutFixed);
  }
  properties_->AddLeftCellMargin(kWidthDxa, 0);
  properties_->AddRightCellMargin(kWidthDxa, 0);
  properties_->AddTblLook(kTableLook);
  auto grid = element_->AddTblGrid();
  if (rowCount_ < 0 || columnCount_ < 0 || static_cast<uint64_t>(rowCount_) != rowHeights_.size() ||
      static_cast<uint64_t>(columnCount_) != columnWidths_.size()) {
    // A grid the rows cannot follow: no table rather than a damaged one.
    broken_ = true;
    UnlinkNode(*element_);
    return false;
  }
  if (grid) {
    for (int32_t width : columnWidths_) grid->AddGridCol(width);
  }
  return true;
}

std::shared_ptr<ITableRowTarget> CDocxTable::NewRow() {
  if (!EnsureProperties()) return nullptr;
  if (target_.expired()) return nullptr;
  auto row = element_->AddRow();
  if (!row) return nullptr;
  hasRows_ = true;
  return std::make_shared<CDocxTableRow>(std::move(row), target_);
}

void CDocxTable::Finish() {
  // A text box's content ends with a paragraph, as a cell's does.
  if (box_) box_->NewParagraph();
  if (!element_ || broken_) return;
  if (!hasRows_) {
    UnlinkNode(*element_);
    return;
  }
  int32_t topBorder = 0;
  bool firstRow = true;
  for (const auto& row : element_->GetRows()) {
    for (const auto& cell : row->GetCells()) {
      if (!cell->FindChild("w:p")) cell->AddParagraph();
      if (firstRow) topBorder = std::max(topBorder, TopBorderSize(cell->GetNode()));
    }
    firstRow = false;
  }
  if (!startsPageFlow_) return;
  auto target = target_.lock();
  auto package = target ? target->GetPackage() : nullptr;
  auto part = package ? package->GetDocumentPart() : nullptr;
  auto setup = part ? part->GetPageSetup() : nullptr;
  // Half the border in twips: sz / 8 / 2 points.
  const int32_t raise = kDocxAnchorLine + (topBorder * 20 + 8) / 16;
  if (setup && setup->top > raise) setup->top -= raise;
}
