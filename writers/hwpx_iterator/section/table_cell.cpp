/*
 * Writes the address, span, size and margins of a table cell as child elements and supplies a cell
 * with default settings. The address is read back through GetCellAddress, which CHwpxTable::AddRow
 * uses for sorting.
 */
#include "writers/hwpx_iterator/section/table_cell.h"

namespace hwpx_iterator {
namespace {

CHwpxNode* SetChild(CHwpxNode* parent, const char* tag) {
  return parent->AddChild(std::make_shared<CHwpxNode>(tag), true);
}

}  // namespace

// Takes row before column, though colAddr is written first: (1, 2) gives colAddr 2 and rowAddr 1.
void CHwpxTableCell::SetCellAddr(uint32_t row, uint32_t col) {
  CHwpxNode* node = SetChild(this, "hp:cellAddr");
  node->SetAttributeInt("colAddr", static_cast<int32_t>(col));
  node->SetAttributeInt("rowAddr", static_cast<int32_t>(row));
}

void CHwpxTableCell::SetCellSpan(uint32_t rowSpan, uint32_t colSpan) {
  CHwpxNode* node = SetChild(this, "hp:cellSpan");
  node->SetAttributeInt("colSpan", static_cast<int32_t>(colSpan));
  node->SetAttributeInt("rowSpan", static_cast<int32_t>(rowSpan));
}

// BuildTable casts signed sizes to unsigned for this call; the cast back restores the signed
// value.
void CHwpxTableCell::SetCellSz(uint32_t width, uint32_t height) {
  CHwpxNode* node = SetChild(this, "hp:cellSz");
  node->SetAttributeInt("width", static_cast<int32_t>(width));
  node->SetAttributeInt("height", static_cast<int32_t>(height));
}

void CHwpxTableCell::SetCellMargin(const HwpxMargins& margins) {
  CHwpxNode* node = SetChild(this, "hp:cellMargin");
  node->SetAttributeInt("left", margins.left);
  node->SetAttributeInt("right", margins.right);
  node->SetAttributeInt("top", margins.top);
  node->SetAttributeInt("bottom", margins.bottom);
}

// Either pointer may be null when only one part is wanted.
void CHwpxTableCell::GetCellAddress(int32_t* row, int32_t* col) const {
  if (row) *row = GetAttributeInt("hp:cellAddr/rowAddr");
  if (col) *col = GetAttributeInt("hp:cellAddr/colAddr");
}

std::shared_ptr<CHwpxTableCell> CreateDefaultCell() {
  auto cell = std::make_shared<CHwpxTableCell>();
  HwpxSubListInfo info;
  info.vertAlign = "CENTER";
  // Comes before the other children so that hp:subList is created first in the cell.
  cell->SetSubListInfo(info);
  cell->SetHeader(false);
  cell->SetHasMargin(false);
  cell->SetProtect(false);
  cell->SetEditable(false);
  cell->SetDirty(false);
  cell->SetBorderFillIDRef(0);
  cell->SetCellSpan(0, 0);
  cell->SetCellSz(0, 0);
  cell->SetCellMargin(HwpxMargins{});
  return cell;
}

}  // namespace hwpx_iterator
