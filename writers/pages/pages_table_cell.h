#pragma once

// CPagesTableCell: one grid position of a table. A position covered by
// another cell's span writes nothing; any other gets its spans, fill,
// borders and paragraphs, and when it is let go an empty entry when it
// got nothing else.

#include <memory>

#include "layout/export/table_cell_base.h"
#include "writers/pages/pages_tabular_model.h"

namespace pages {

class CPagesDocumentModel;
class CPagesDrawablesPart;

class CPagesTableCell : public CTableCellBase {
 public:
  CPagesTableCell(std::shared_ptr<CPagesTabularModel> table, CPagesDrawablesPart* drawables,
                  CPagesDocumentModel* model, const PagesTabularCell& cell);
  ~CPagesTableCell() override;

  void SetRowSpan(int64_t span) override;
  void SetColumnSpan(int64_t span) override;
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  std::shared_ptr<IWriterParagraph> NewParagraph() override;

 private:
  void SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border) override;
  bool Covered() const { return !table_ || table_->IsCovered(cell_); }

  std::shared_ptr<CPagesTabularModel> table_;
  CPagesDrawablesPart* drawables_;
  CPagesDocumentModel* model_;
  PagesTabularCell cell_;
};

}  // namespace pages
