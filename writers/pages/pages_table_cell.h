#pragma once

// CPagesTableCell: one grid position of a table. A position covered by
// another cell's span writes nothing; any other gets its spans, fill,
// borders and paragraphs, and when it is let go an empty entry when it
// got nothing else.

#include <memory>

#include "layout/export/table_targets.h"
#include "writers/pages/pages_tabular_model.h"

namespace pages {

class CPagesDocumentModel;
class CPagesDrawablesPart;

class CPagesTableCell : public ITableCellTarget {
 public:
  CPagesTableCell(std::shared_ptr<CPagesTabularModel> table, CPagesDrawablesPart* drawables,
                  CPagesDocumentModel* model, const PagesTabularCell& cell);
  ~CPagesTableCell() override;

  void SetRow(int64_t) override {}
  void SetColumn(int64_t) override {}
  void SetRowSpan(int64_t span) override;
  void SetColumnSpan(int64_t span) override;
  void SetHorizontalMerge(uint8_t) override {}
  void SetVerticalMerge(uint8_t) override {}
  void SetBounds(const LayoutRect&) override {}
  void SetTopBorder(const LayoutRect&, const TableCellBorder& border) override { Border(kPagesTop, border); }
  void SetLeftBorder(const LayoutRect&, const TableCellBorder& border) override { Border(kPagesLeft, border); }
  void SetRightBorder(const LayoutRect&, const TableCellBorder& border) override { Border(kPagesRight, border); }
  void SetBottomBorder(const LayoutRect&, const TableCellBorder& border) override {
    Border(kPagesBottom, border);
  }
  void ClearLeftMargin() override {}
  void ClearRightMargin() override {}
  void ClearTopMargin() override {}
  void ClearBottomMargin() override {}
  void SetEmpty() override {}
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  void SetTextRotation(int32_t) override {}
  void SetVertical(uint8_t) override {}

 private:
  void Border(PagesCellSide side, const TableCellBorder& border);
  bool Covered() const { return !table_ || table_->IsCovered(cell_); }

  std::shared_ptr<CPagesTabularModel> table_;
  CPagesDrawablesPart* drawables_;
  CPagesDocumentModel* model_;
  PagesTabularCell cell_;
};

}  // namespace pages
