#pragma once

// Table export: a table grid of the page becomes a writer table: its
// bounds, row and column counts, row heights and column widths, then one
// writer row per table row (from the top) and one writer cell per grid
// position, each with its grid indices, spans or merge marks, four borders,
// bounds, cleared inner margins, fill and text. The grid's cells become a
// matrix of cell slots in writer order, so that every position of a merged
// cell is written: the first carries the span, the others the merge marks.
// A pptx table writes a row whose every position continues a cell from the
// row above as part of that row (its height added, spans counted without
// it).

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/layout_target.h"
#include "layout/export/table_cell_slot.h"
#include "layout/export/table_targets.h"

class CTableGrid;
struct CExportContext;

class CTableExporter {
 public:
  CTableExporter(const CExportContext& context, std::shared_ptr<ITableTarget> target)
      : context_(context), target_(std::move(target)) {}

  // Writes the table; false when the export context has no page or no
  // target, or there is no table target.
  bool Export(const CTableGrid& grid);
  // Rows x columns slots in writer order. A cell reaching past the last
  // row or column is clamped to the table.
  void BuildCellSlots(const CTableGrid& grid);

  const std::vector<std::vector<TableCellSlot>>& GetRows() const { return rows_; }
  // The widest top border drawn over the table's first row, in points (0
  // when none is drawn): a word processor draws it inside the table, half
  // of it below the source's ruling.
  float TopBorderWidth(const CTableGrid& grid);

  // The cursor box of the frame the table sits in; all 0 on the page.
  LayoutRect cursorBox;

 private:
  const CExportContext& context_;
  std::vector<std::vector<TableCellSlot>> rows_;
  std::shared_ptr<ITableTarget> target_;
};

// The four borders of a slot (left, top, right, bottom) as the writer gets
// them: sides in the fill's colour and sides of a filled cell that are not
// drawn become black, widths within 0.25 to 2.25 points.
void SlotBorders(const CTableGrid& grid, const TableCellSlot& slot, TableCellBorder borders[4]);
