#pragma once

// CHwpxTable: a table in the flow of the section: a paragraph of its own
// whose one run holds hp:tbl, anchored to the paragraph, with a solid
// 0.1 mm border fill shared by all its cells and a tab definition of its
// own. The table keeps its own row count, so tables built one inside the
// other or in turn number their rows apart.

#include <memory>
#include <vector>

#include "layout/export/table_targets.h"
#include "writers/hwpx/owpml/tbl.h"

namespace hwpx {

class CHwpxLayoutTarget;

// What the rows and cells of one table share.
struct HwpxTableState {
  owpml::CTbl table;
  int32_t borderFillId = 0;
  int32_t rowCount = 0;
};

class CHwpxTable : public ITableTarget {
 public:
  explicit CHwpxTable(std::shared_ptr<CHwpxLayoutTarget> target);

  // hp:sz of |right - left| x 5 by |bottom - top| x 5 (saturating).
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  void SetRelativeBounds(const LayoutRect&) override {}
  void SetRowCount(int64_t rows) override;
  void SetColumnCount(int64_t columns) override;
  void SetRowHeights(const std::vector<int32_t>&) override {}
  void SetColumnWidths(const std::vector<int32_t>&) override {}
  std::shared_ptr<ITableRowTarget> NewRow() override;
  void Finish() override {}

  const std::shared_ptr<HwpxTableState>& GetState() const { return state_; }
  // |b - a| x 5 in HWPUNIT, saturating.
  static int32_t Extent(int32_t a, int32_t b);

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::shared_ptr<HwpxTableState> state_;
};

}  // namespace hwpx
