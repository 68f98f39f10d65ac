/*
 * Builds the row and cell tree of a table and supplies a table with default settings. AddRow
 * orders cells by the address they carry, so addresses must be set before the call, and it leaves
 * the counts alone. SetTableSize instead rebuilds the whole grid and writes both counts.
 */
#include "writers/hwpx_iterator/section/table.h"

#include <algorithm>

#include "writers/hwpx_iterator/section/table_cell.h"

namespace hwpx_iterator {

void CHwpxTable::AddRow(const std::vector<std::shared_ptr<CHwpxTableCell>>& cells) {
  auto row = std::make_shared<CHwpxNode>("hp:tr");
  std::vector<std::shared_ptr<CHwpxTableCell>> sorted;
  for (const auto& cell : cells) {
    // Copying the pointers drops null entries and lets the moves below leave the caller's vector
    // intact.
    if (cell) sorted.push_back(cell);
  }
  auto address = [](const CHwpxTableCell& cell) {
    int32_t r = 0, c = 0;
    cell.GetCellAddress(&r, &c);
    return std::make_pair(r, c);
  };
  // Pairs compare by row, then column: (0,2), (0,0) becomes (0,0), (0,2). Equal addresses keep the
  // caller's order, and a cell without an address sorts as (0,0).
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const auto& a, const auto& b) { return address(*a) < address(*b); });
  for (auto& cell : sorted) row->AddChild(std::move(cell), false);
  AddChild(std::move(row), false);
}

void CHwpxTable::ClearRows() {
  RemoveChildren("hp:tr");
  SetRowCnt(0);
  SetAttributeInt("colCnt", 0);
}

void CHwpxTable::SetTableSize(uint32_t rows, uint32_t cols) {
  // Existing rows and their cells are lost; without this the new rows would follow the old ones.
  ClearRows();
  for (uint32_t r = 0; r < rows; ++r) {
    auto row = std::make_shared<CHwpxNode>("hp:tr");
    for (uint32_t c = 0; c < cols; ++c) {
      auto cell = CreateDefaultCell();
      cell->SetCellAddr(r, c);
      row->AddChild(std::move(cell), false);
    }
    AddChild(std::move(row), false);
  }
  SetRowCnt(rows);
  SetAttributeInt("colCnt", static_cast<int32_t>(cols));
}

CHwpxTableCell* CHwpxTable::GetCell(size_t row, size_t index) const {
  CHwpxNode* tr = FindChild("hp:tr", static_cast<int64_t>(row));
  if (!tr) return nullptr;
  // A position is not a column address: in a row with cells at columns 0 and 2, index 1 gives the
  // cell at column 2. The cast also gives null for an hp:tc node of another class.
  return dynamic_cast<CHwpxTableCell*>(tr->FindChild("hp:tc", static_cast<int64_t>(index)));
}

std::shared_ptr<CHwpxTable> CreateDefaultTable(int32_t id) {
  auto table = std::make_shared<CHwpxTable>(id);
  table->SetZOrder(0);
  table->SetNumberingType(2);
  table->SetTextWrap(1);
  table->SetTextFlow(0);
  table->SetLock(false);
  table->SetCtrlCh(0);
  table->SetCtrlId(0);
  table->SetPageBreak("NONE");
  table->SetRepeatHeader(true);
  table->SetCellSpacing(0);
  table->SetBorderFillIDRef(0);
  table->SetNoAdjust(false);
  table->SetHasOldAddrInfo(false);
  table->SetInvalidFormulas(true);
  table->SetSizeAuto(false);
  table->SetSz(HwpxSzInfo{});
  // Index 2 is PARA vertically and COLUMN horizontally.
  HwpxPosInfo pos;
  pos.allowOverlap = false;
  pos.vertRelTo = 2;
  pos.horzRelTo = 2;
  table->SetPos(pos);
  table->SetOutMargin(HwpxMargins{});
  table->SetInMargin(HwpxMargins{});
  return table;
}

}  // namespace hwpx_iterator
