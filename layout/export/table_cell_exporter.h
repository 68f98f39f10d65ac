#pragma once

// CTableCellExporter: one position of a writer table filled from the grid
// cell covering it: grid indices, spans or merge marks, the four borders,
// bounds, cleared inner margins, fill, and the cell's text laid out by a
// frame box layout over the cell. The presentation writer's continuation
// positions get only their spans, merge marks and an empty cell.

#include <memory>

#include "layout/export/table_cell_slot.h"
#include "layout/export/table_targets.h"

class CTableCell;
struct CExportContext;

class CTableCellExporter {
 public:
  CTableCellExporter(const CExportContext& context, std::shared_ptr<ITableCellTarget> cell)
      : context_(context), cell_(std::move(cell)) {}

  // Left, top, right, bottom; set by the caller before Export.
  TableCellBorder borders[4];

  // Writes the cell at `slot`; false when the context has no target or no
  // page.
  bool Export(const CTableCell& cell, const TableCellSlot& slot);
  // A position no cell covers.
  void ExportEmpty();

 private:
  const CExportContext& context_;
  std::shared_ptr<ITableCellTarget> cell_;
};
