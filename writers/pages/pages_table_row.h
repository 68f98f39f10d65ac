#pragma once

// CPagesTableRow: one row of a table; its cells take the row's next
// column in turn.

#include <memory>

#include "layout/export/table_targets.h"

namespace pages {

class CPagesDocumentModel;
class CPagesDrawablesPart;
class CPagesTabularModel;

class CPagesTableRow : public ITableRowTarget {
 public:
  CPagesTableRow(std::shared_ptr<CPagesTabularModel> table, CPagesDrawablesPart* drawables,
                 CPagesDocumentModel* model);

  void SetHeight(int32_t) override {}
  std::shared_ptr<ITableCellTarget> NewCell() override;

 private:
  std::shared_ptr<CPagesTabularModel> table_;
  CPagesDrawablesPart* drawables_;
  CPagesDocumentModel* model_;
  int64_t row_ = 0;
  int64_t nextColumn_ = 0;
};

}  // namespace pages
