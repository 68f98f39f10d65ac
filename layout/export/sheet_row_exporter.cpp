/*
 * Writes one grid row to the sheet: index, spans and height first, then the cells from left to
 * right. The caller sets the public fields before ExportRow, which uses them to get from the sheet
 * row back to the page's grid row.
 */
#include "layout/export/sheet_row_exporter.h"

#include <algorithm>

#include "layout/export/sheet_cell_exporter.h"
#include "layout/export/sheet_targets.h"
#include "layout/model/layout_page.h"
#include "layout/table/sheet/sheet_grid.h"

namespace {

// Columns beyond the 256 a sheet row takes are not written.
constexpr size_t kMaxSheetColumns = 256;

// Table ranges count rows and columns from 1 and include both ends, so the caller passes its
// indexes plus one.
bool InTableRegion(const CSheetGrid& grid, uint64_t row, uint64_t column) {
  for (const CSheetGridTable& range : grid.tableRanges) {
    if (range.firstRow <= row && row <= range.lastRow && range.firstColumn <= column && column <= range.lastColumn) {
      return true;
    }
  }
  return false;
}

}  // namespace

CSheetRowExporter::CSheetRowExporter(std::shared_ptr<ISheetRow> row, CLayoutPage* page)
    : row_(std::move(row)), page_(page), grid_(page ? page->sheetGrid.get() : nullptr) {}

void CSheetRowExporter::ExportRow(uint64_t rowIndex, const std::vector<CSheetCell>& cells) {
  if (!grid_ || !page_ || !row_) return;
  row_->SetIndex(rowIndex);
  row_->SetSpans(1, cells.size());
  const uint64_t offset = mode == 1 && rowOffset > 0 ? static_cast<uint64_t>(rowOffset) : 0;
  // The grid's lists start again on each page: sheet row 45 with an offset of 40 reads grid row 5.
  const uint64_t gridRow = rowIndex >= offset ? rowIndex - offset : 0;
  float height = gridRow < grid_->rowHeights.size() ? grid_->rowHeights[gridRow] : 0.0f;
  if (extraHeight && gridRow < grid_->rowBlockCounts.size()) {
    // Three blocks in the row add 18 points.
    height += 6.0f * static_cast<float>(grid_->rowBlockCounts[gridRow]);
  }
  row_->SetHeight(height);
  const bool listed =
      std::find(grid_->wideTextRows.begin(), grid_->wideTextRows.end(), gridRow) != grid_->wideTextRows.end();
  const size_t written = std::min(cells.size(), kMaxSheetColumns);
  for (size_t column = 0; column < written; ++column) {
    const bool region = InTableRegion(*grid_, gridRow + 1, column + 1);
    std::shared_ptr<ISheetCell> cell = row_->CreateCell();
    if (!cell) continue;
    cell->SetPosition(gridRow + offset, column);
    CSheetCellExporter exporter(cell, styleTable, &cells[column], page_, listed, region);
    exporter.Run();
  }
}
