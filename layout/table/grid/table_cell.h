#pragma once

// CTableCell: one cell of a table grid: its grid cell, its place and spans
// in the table's (the displayed page's) rows and columns, and the text
// frame that receives the cell's content.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CGridCell;
class CTableGrid;
class CTextFrame;

class CTableCell {
 public:
  CTableCell(CGridCell* source, int32_t row, int32_t column, int32_t rowSpan, int32_t columnSpan, CTableGrid* table);
  ~CTableCell();
  CTableCell(const CTableCell&) = delete;
  CTableCell& operator=(const CTableCell&) = delete;

  // Makes the cell's text frame: new and empty, with the direction and
  // vertical flag of `model` and no main-frame flag. A cell that has a
  // frame already keeps it and answers it.
  CTextFrame* CreateFrame(const CTextFrame& model);

  // The grid cell's rectangle, text and label cleaning, in grid space; an
  // empty rectangle or text for a cell without a grid cell.
  CPdfiumRect GetRect() const;
  CPdfiumWideString GetText() const;
  void CleanText();

  // The grid cell (not owned).
  CGridCell* source;
  // The table position met first in table order (lowest row, then lowest
  // column) and the spans in table rows and columns.
  int32_t row;
  int32_t column;
  int32_t rowSpan;
  int32_t columnSpan;
  // The cell's text frame (owned); null until made.
  std::unique_ptr<CTextFrame> frame;
  // The owning table grid.
  CTableGrid* table;
};
