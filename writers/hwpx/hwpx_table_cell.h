#pragma once

// CHwpxTableCell: one hp:tc, made detached and appended to its row when the
// cell goes, in the order the cells are released. A cell that continues a
// merge is not written (its text is lost). Row numbers come counted from
// the bottom row and are turned into the top-down addresses of the table.

#include <memory>
#include <string>

#include "layout/export/table_targets.h"
#include "writers/hwpx/owpml/tc.h"
#include "writers/hwpx/owpml/tr.h"

namespace hwpx {

class CHwpxLayoutTarget;
struct HwpxTableState;

class CHwpxTableCell : public ITableCellTarget {
 public:
  CHwpxTableCell(std::shared_ptr<CHwpxLayoutTarget> target, std::shared_ptr<HwpxTableState> table,
                 const owpml::CTr& row);
  ~CHwpxTableCell() override;

  void SetRow(int64_t row) override;
  void SetColumn(int64_t column) override;
  void SetRowSpan(int64_t span) override;
  void SetColumnSpan(int64_t span) override;
  void SetHorizontalMerge(uint8_t merged) override { horizontallyMerged_ = merged; }
  void SetVerticalMerge(uint8_t merged) override { verticallyMerged_ = merged; }
  // hp:cellSz of |right - left| x 5 by |bottom - top| x 5.
  void SetBounds(const LayoutRect& bounds) override;
  void SetTopBorder(const LayoutRect&, const TableCellBorder&) override {}
  void SetLeftBorder(const LayoutRect&, const TableCellBorder&) override {}
  void SetRightBorder(const LayoutRect&, const TableCellBorder&) override {}
  void SetBottomBorder(const LayoutRect&, const TableCellBorder&) override {}
  void ClearLeftMargin() override {}
  void ClearRightMargin() override {}
  void ClearTopMargin() override {}
  void ClearBottomMargin() override {}
  void SetEmpty() override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  // A text body whose paragraph goes into this cell.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  void SetTextRotation(int32_t) override {}
  // textDirection VERTICAL or HORIZONTAL, lineWrap BREAK, vertAlign CENTER.
  void SetVertical(uint8_t vertical) override;

 private:
  void Commit();

  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::shared_ptr<HwpxTableState> table_;
  owpml::CTr row_;
  owpml::CTc cell_;
  owpml::CSubList subList_;
  owpml::CElement address_;
  owpml::CElement span_;
  owpml::CElement size_;
  int32_t rowAddress_ = 0;
  uint8_t horizontallyMerged_ = 0;
  uint8_t verticallyMerged_ = 0;
  // The preview text of the cell's paragraphs, written with the cell.
  std::shared_ptr<std::wstring> text_ = std::make_shared<std::wstring>();
};

}  // namespace hwpx
