/*
 * Turns a table item into a table node, cell by cell. For each cell BuildTable gets its rectangle,
 * FillCell runs the content through the section builder, and then address, span, size and border
 * fill are set. Finished cells are gathered by starting row and handed to AddRow once all are
 * built. The page state is shared by all cells, while each cell has its own build context.
 */
#include "writers/hwpx_iterator/section/table_builder.h"

#include <map>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_table.h"
#include "writers/hwpx_iterator/section/table.h"
#include "writers/hwpx_iterator/section/table_cell.h"

namespace hwpx_iterator {
namespace {

// Clamps instead of wrapping: 0x100000000 becomes 0xFFFFFFFF, not 0.
uint32_t ToU32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

HwpxCellBorders::Entry BorderEntry(const std::shared_ptr<CIteratorCellBorder>& border) {
  // An absent border is sent as the entry {0, 0, 0, 1}.
  CIteratorCellBorder value = border ? *border : CIteratorCellBorder{0, 0, 0, 1};
  // Only the kind and the colour are passed on to the border fill.
  return {value.kindIndex, value.color};
}

void FillCell(CHwpxSectionBuilder& builder, CHwpxTableCell& cell, const CIteratorTableCell& item,
              const PageRect& rect, CHwpxPageState& page) {
  if (!IsEmptyItem(item.content.get())) {
    // A new context and builder state keep the position tracking of the surrounding page or of a
    // previous cell out of this one.
    CHwpxBuildContext cellContext;
    cellContext.Init();
    cellContext.inTable = true;
    if (item.content->IsContainer()) {
      // A container starts the tracking at its own top left corner.
      cellContext.prevBottom = item.content->rect.y;
      cellContext.prevRight = cellContext.columnX = item.content->rect.x;
    }
    HwpxBuilderState fresh;
    builder.BuildItem(item.content, fresh, cell, cellContext, page);
  }
  if (!cell.GetSubList()->FindChild("hp:p")) {
    // An empty cell, or one whose content built nothing, gets one empty
    // paragraph at the cell's place.
    std::shared_ptr<CHwpxParagraph> paragraph = CreateHwpxParagraph(0);
    paragraph->StartRun();
    paragraph->SetRunCharPrIDRef(0);
    paragraph->AddText(L"");
    HwpxLineSeg seg;
    seg.vertpos = ToHwpUnit(rect.y);
    seg.horzpos = ToHwpUnit(rect.x);
    paragraph->AddLineSeg(seg);
    cell.AddParagraph(std::move(paragraph), &builder);
  }
}

}  // namespace

std::shared_ptr<CHwpxTable> BuildTable(CHwpxSectionBuilder& builder, CHwpxBuildContext& context,
                                       CHwpxPageState& page) {
  const CIteratorElement* item = context.current.get();
  // The kind check is what makes the static_cast below valid.
  if (!item || item->GetKind() != kPageItemTableA) return nullptr;
  const auto& tableItem = static_cast<const CIteratorTable&>(*item);
  std::shared_ptr<CHwpxTable> table = CreateDefaultTable(0);
  HwpxSzInfo sz;
  sz.width = static_cast<uint32_t>(ToHwpUnit(item->rect.width));
  sz.height = static_cast<uint32_t>(ToHwpUnit(item->rect.height));
  sz.protect = true;
  table->SetSz(sz);
  HwpxPosInfo pos;
  pos.vertOffset = ToHwpUnit(item->rect.y);
  pos.horzOffset = ToHwpUnit(item->rect.x);
  // Replaces the whole hp:pos of the default table: the position is now relative to the paper, and
  // allowOverlap is back at the struct's default of true.
  table->SetPos(pos);
  table->SetRowCnt(ToU32(tableItem.rows.size()));
  // The column count comes from the first row, so an empty table must be caught before rows[0] is
  // read.
  table->SetColCnt(tableItem.rows.empty() ? 0 : ToU32(tableItem.rows[0].size()));

  std::map<uint64_t, std::vector<std::shared_ptr<CHwpxTableCell>>> rowMap;
  for (const auto& cellItem : tableItem.cells) {
    PageRect rect;
    if (!cellItem || !GetCellRect(tableItem, &rect, *cellItem)) continue;
    std::shared_ptr<CHwpxTableCell> cell = CreateDefaultCell();
    FillCell(builder, *cell, *cellItem, rect, page);
    cell->SetCellAddr(ToU32(cellItem->firstRow), ToU32(cellItem->firstColumn));
    // First and last are both inclusive: rows 2 to 4 span 3.
    cell->SetCellSpan(ToU32(cellItem->lastRow - cellItem->firstRow + 1),
                      ToU32(cellItem->lastColumn - cellItem->firstColumn + 1));
    cell->SetCellSz(static_cast<uint32_t>(ToHwpUnit(rect.width)), static_cast<uint32_t>(ToHwpUnit(rect.height)));
    HwpxCellBorders borders;
    // The item keeps its sides as left, top, right, bottom, but the entries run left, right,
    // bottom, top, so the indices cannot be copied straight across.
    borders.entries[0] = BorderEntry(cellItem->borders[0]);  // left
    borders.entries[1] = BorderEntry(cellItem->borders[2]);  // right
    borders.entries[2] = BorderEntry(cellItem->borders[3]);  // bottom
    borders.entries[3] = BorderEntry(cellItem->borders[1]);  // top
    borders.fill = cellItem->color;
    cell->SetBorderFillIDRef(builder.Head().AddBorderFill(borders));
    rowMap[cellItem->firstRow].push_back(std::move(cell));
  }
  // The map iterates in ascending key order, which puts the rows in order whatever the order of
  // the cell items; each key gives one hp:tr.
  for (const auto& [row, cells] : rowMap) table->AddRow(cells);
  if (context.isLayer || context.pageRotated) table->SetTextWrap(2);
  table->SetZOrder(context.zOrderBase);
  return table;
}

}  // namespace hwpx_iterator
