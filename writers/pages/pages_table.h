#pragma once

// CPagesTable: a table of a page. Its box, order, row heights and column
// widths are collected; the first row writes the table as an
// sf:tabular-info drawable, and rows and cells then fill its model.

#include <memory>
#include <vector>

#include "layout/export/table_targets.h"
#include "writers/pages/pages_drawable_builder.h"

namespace pages {

class CPagesTabularModel;

class CPagesTable : public ITableTarget, public CPagesDrawableBuilder {
 public:
  explicit CPagesTable(const std::shared_ptr<CPagesLayoutTarget>& target) : CPagesDrawableBuilder(target) {}

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override;
  void SetRelativeBounds(const LayoutRect&) override {}
  void SetRowCount(int64_t) override {}
  void SetColumnCount(int64_t) override {}
  void SetRowHeights(const std::vector<int32_t>& heights) override { heights_ = heights; }
  void SetColumnWidths(const std::vector<int32_t>& widths) override { widths_ = widths; }
  std::shared_ptr<ITableRowTarget> NewRow() override;
  void Finish() override {}

 private:
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  std::vector<int32_t> heights_;
  std::vector<int32_t> widths_;
  std::shared_ptr<CPagesTabularModel> table_;
  bool written_ = false;
};

}  // namespace pages
