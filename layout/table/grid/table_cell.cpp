/*
 * Gives a grid cell its place in the table and passes requests for its rectangle and text on to
 * it, holding only the text frame itself. The frame is made on the first CreateFrame call.
 */
#include "layout/table/grid/table_cell.h"

#include "layout/model/text_frame.h"
#include "layout/table/grid/grid_cell.h"

CTableCell::CTableCell(CGridCell* cell, int32_t tableRow, int32_t tableColumn, int32_t rows, int32_t columns,
                       CTableGrid* owner)
    : source(cell), row(tableRow), column(tableColumn), rowSpan(rows), columnSpan(columns), table(owner) {}

CTableCell::~CTableCell() = default;

CTextFrame* CTableCell::CreateFrame(const CTextFrame& model) {
  if (frame) return frame.get();
  frame = std::make_unique<CTextFrame>();
  frame->direction = model.direction;
  frame->vertical = model.vertical;
  frame->mainFrame = false;
  return frame.get();
}

CPdfiumRect CTableCell::GetRect() const { return source ? source->GetRect() : CPdfiumRect(); }

CPdfiumWideString CTableCell::GetText() const { return source ? source->GetText() : CPdfiumWideString(); }

void CTableCell::CleanText() {
  // Acts on the grid cell itself, so others reading that cell see the result too.
  if (source) source->CleanText();
}
