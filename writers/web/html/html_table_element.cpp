/*
 * Places a table as one HTML element: Update derives the device box and order number from the grid
 * and its cells, and Write emits a positioned box whose content callback writes the table itself.
 */
#include "writers/web/html/html_table_element.h"

#include <algorithm>

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/web/html/html_table.h"

CPdfiumRect HtmlTableRect(const CTableGrid& table) {
  if (!table.grid || table.grid->rowEdges.size() < 2 || table.grid->columnEdges.size() < 2) return CPdfiumRect();
  return table.grid->GetOuterRect();
}

void CHtmlTableElement::Update() {
  box = page_.PageToDeviceRect(HtmlTableRect(table_));
  // Reset first, so a repeated Update cannot keep an old maximum; a table without framed cells
  // stays at 0.
  order = 0;
  for (const auto& cell : table_.cells)
    if (cell && cell->frame) order = std::max(order, cell->frame->orderNumber);
}

void CHtmlTableElement::Write(std::wstring& out, const HtmlPageOptions& options) {
  HtmlPageOptions copy = options;
  // Captures the caller's options by value, not copy, so HtmlTable does not receive the
  // ContentWriter set here.
  copy.ContentWriter = [this, options](std::wstring& o) { HtmlTable(o, options, table_, page_); };
  HtmlPositionedBox(out, page_.GetPageToDevice(), copy, HtmlTableRect(table_));
}
