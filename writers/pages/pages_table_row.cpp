#include "writers/pages/pages_table_row.h"

#include "writers/pages/pages_table_cell.h"
#include "writers/pages/pages_tabular_model.h"

namespace pages {

CPagesTableRow::CPagesTableRow(std::shared_ptr<CPagesTabularModel> table, CPagesDrawablesPart* drawables,
                               CPagesDocumentModel* model)
    : table_(std::move(table)), drawables_(drawables), model_(model) {
  row_ = table_ ? table_->NewRow() : 0;
}

std::shared_ptr<ITableCellTarget> CPagesTableRow::NewCell() {
  if (!table_) return nullptr;
  PagesTabularCell cell;
  cell.row = row_;
  cell.column = nextColumn_++;
  return std::make_shared<CPagesTableCell>(table_, drawables_, model_, cell);
}

}  // namespace pages
