/*
 * Writes a row's exact height into its w:trPr and hands out cells that append themselves to the
 * same w:tr.
 */
#include "writers/docx/docx_table_row.h"

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_table_cell.h"
#include "writers/docx/wml/table_row.h"
#include "writers/docx/wml/table_row_properties.h"

CDocxTableRow::CDocxTableRow(std::shared_ptr<wml::CTableRow> element,
                             std::weak_ptr<CDocxLayoutTarget> target)
    : element_(std::move(element)), target_(std::move(target)) {}

void CDocxTableRow::SetHeight(int32_t height) {
  if (!element_) return;
  auto properties = element_->GetTrPr();
  if (!properties) properties = element_->AddTrPr();
  if (!properties) return;
  // The height is written unconverted, so the caller passes twips: 567 gives w:val "567", about 1
  // cm.
  CXmlNode row(properties->GetDocument(), properties->AddChildInOrder("w:trHeight", true));
  row.SetAttributeString("w:hRule", "exact");
  row.SetAttributeInt("w:val", height);
}

std::shared_ptr<ITableCellTarget> CDocxTableRow::NewCell() {
  if (!element_ || target_.expired()) return nullptr;
  return std::make_shared<CDocxTableCell>(element_, target_);
}
