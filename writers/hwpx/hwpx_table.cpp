/*
 * Adds a table to the section as soon as it is constructed: its border fill, paragraph, run,
 * hp:tbl and tab definition. The setters then write into that element, and NewRow passes the
 * shared state on to the rows. The row count must be set before cells are given their rows,
 * because a cell counts its address back from it.
 */
#include "writers/hwpx/hwpx_table.h"

#include <cstdlib>

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_table_row.h"
#include "writers/hwpx/hwpx_text_span.h"

namespace hwpx {

// The order of the edges does not matter: 300 to 100 gives 1000. The subtraction is done in 64
// bits so that far apart edges cannot overflow.
int32_t CHwpxTable::Extent(int32_t a, int32_t b) {
  return ClampToInt32(std::llabs(static_cast<int64_t>(b) - static_cast<int64_t>(a)) * 5);
}

CHwpxTable::CHwpxTable(std::shared_ptr<CHwpxLayoutTarget> target)
    : target_(std::move(target)), state_(std::make_shared<HwpxTableState>()) {
  if (!target_ || !target_->GetPackage()) return;
  CHwpxPackage& package = *target_->GetPackage();
  const HwpxHeaderLists& lists = package.GetLists();
  int32_t id = target_->NextTableId();
  int32_t tabId = target_->NextTabPropertyId();
  // Without a border fill list the id stays 0, and the table and its cells refer to that.
  if (lists.borderFills.IsValid()) {
    state_->borderFillId = target_->NextBorderFillId();
    lists.borderFills.AddBorderFill(state_->borderFillId, true, false);
  }
  owpml::CP paragraph = package.GetSectionPart()->AddParagraph();
  owpml::CRun run = paragraph.AddRun();
  ApplyFirstRunRule(package, paragraph, run);
  run.SetCharPrIDRef(2);
  state_->table = run.AddTbl();
  state_->table.SetDefault(id, state_->borderFillId);
  lists.tabProperties.AddTabPr(tabId, true);
}

void CHwpxTable::SetBounds(const LayoutRect& bounds) {
  state_->table.AddSz(Extent(bounds.x1, bounds.x2), Extent(bounds.y1, bounds.y2));
}

void CHwpxTable::SetRowCount(int64_t rows) {
  if (!state_->table.IsValid()) return;
  state_->rowCount = ClampToInt32(rows);
  state_->table.SetInt("rowCnt", state_->rowCount);
}

void CHwpxTable::SetColumnCount(int64_t columns) {
  if (!state_->table.IsValid()) return;
  state_->table.SetInt("colCnt", ClampToInt32(columns));
}

std::shared_ptr<ITableRowTarget> CHwpxTable::NewRow() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTableRow>(target_, state_);
}

}  // namespace hwpx
