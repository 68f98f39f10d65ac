#pragma once

// CDocTableCell: one cell of a table row: merge flags, width and borders
// go into its record; its text bodies write into the record's story (a
// merged cell takes no text). Rotation and vertical text are not carried.

#include <cstdint>
#include <memory>

#include "layout/export/table_cell_base.h"
#include "writers/office97/doc/builder/doc_cell_record.h"

namespace doc97 {

class CWordFile;

class CDocTableCell final : public CTableCellBase {
 public:
  CDocTableCell(const std::shared_ptr<CDocCellRecord>& record, const std::shared_ptr<CDocCellRecord>& rowEnd,
                const std::shared_ptr<CWordFile>& file)
      : record_(record), rowEnd_(rowEnd), file_(file) {}
  ~CDocTableCell() override = default;

  void SetRowSpan(int64_t span) override { rowSpan_ = span; }
  void SetColumnSpan(int64_t span) override { columnSpan_ = span; }
  void SetHorizontalMerge(uint8_t merged) override;
  void SetVerticalMerge(uint8_t merged) override;
  // Slot 6: the record's width, abs(x2 - x1).
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 16: the cell's shading, a clear pattern over the colour.
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 17: a text body on the cell's story; every body after the first
  // starts a new paragraph of the cell.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;

 private:
  // Slots 7 to 10: the side's Brc in the record.
  void SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border) override;

  std::weak_ptr<CDocCellRecord> record_;
  std::weak_ptr<CDocCellRecord> rowEnd_;
  std::weak_ptr<CWordFile> file_;
  int64_t rowSpan_ = 0;
  int64_t columnSpan_ = 0;
  int64_t bodyCount_ = 0;
};

// The Brc of a border: the nil border when it is not drawn or is thinner
// than 1/8 pt; else a single line of width x 8 eighth-points (at most 255)
// in the border's colour.
Brc MakeBrc(const TableCellBorder& border);

}  // namespace doc97
