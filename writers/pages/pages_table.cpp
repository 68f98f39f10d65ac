#include "writers/pages/pages_table.h"

#include "writers/pages/pages_drawables_part.h"
#include "writers/pages/pages_table_row.h"
#include "writers/pages/pages_tabular_model.h"

namespace pages {

namespace {

std::vector<float> Points(const std::vector<int32_t>& units) {
  std::vector<float> points;
  points.reserve(units.size());
  for (int32_t value : units) points.push_back(static_cast<float>(value / 100.0));
  return points;
}

}  // namespace

void CPagesTable::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  SetDrawableBounds(bounds);
}

void CPagesTable::SetZOrder(int32_t zOrder) {
  zOrder_ = zOrder;
  SetDrawableOrder(zOrder);
}

std::shared_ptr<ITableRowTarget> CPagesTable::NewRow() {
  if (!written_) {
    written_ = true;
    if (drawables_ && model_) table_ = drawables_->WriteTable(model_);
    if (table_) {
      table_->SetColumnWidths(Points(widths_));
      table_->SetRowHeights(Points(heights_));
    }
  }
  if (!table_) return nullptr;
  return std::make_shared<CPagesTableRow>(table_, drawables_, model_);
}

}  // namespace pages
