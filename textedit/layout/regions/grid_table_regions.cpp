/*
 * Presents a grid's cells by index, as plain rectangles or as shared region objects that keep
 * their identity between requests.
 */
#include "textedit/layout/regions/grid_table_regions.h"

#include "layout/table/grid/page_grid.h"
#include "textedit/layout/regions/cell_region.h"

namespace textedit {

CGridTableRegions::CGridTableRegions(const CPageGrid* grid) : grid_(grid) {
  if (grid_) cells_.resize(grid_->cells.size());
}

int32_t CGridTableRegions::GetCount() const { return grid_ ? static_cast<int32_t>(grid_->cells.size()) : 0; }

CPdfiumRect CGridTableRegions::GetCellRect(int32_t index) const {
  if (!grid_ || index < 0 || index >= GetCount()) return CPdfiumRect();
  return grid_->cells[static_cast<size_t>(index)].GetRect();
}

std::shared_ptr<analysis::CAnalysisRegion> CGridTableRegions::GetCell(int32_t index) {
  // A negative index becomes a huge unsigned one, -1 for instance 4294967295, so one comparison
  // rejects both ends.
  const auto slot = static_cast<uint32_t>(index);
  if (!grid_ || slot >= cells_.size()) return nullptr;
  if (!cells_[slot]) {
    // The region keeps this pointer, so the grid must outlive it and its cells must not move.
    const CGridCell* cell = slot < grid_->cells.size() ? &grid_->cells[slot] : nullptr;
    cells_[slot] = std::make_shared<CCellRegion>(cell, grid_->groupId);
  }
  return cells_[slot];
}

}  // namespace textedit
