#include "layout/export/table_cell_exporter.h"

#include "layout/export/box_builders.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/frame_box_layout.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/table_grid.h"

namespace {

constexpr uint32_t kNoFill = 0xFFFFFFFF;

// The share of a drawn top border's width that LibreOffice sets a Word 97
// cell's text below the row's top (measured on ruled tables of half, three
// quarter and one point rules).
constexpr float kWord97TopBorderShare = 0.625f;

}  // namespace

bool CTableCellExporter::Export(const CTableCell& cell, const TableCellSlot& slot) {
  if (!context_.target || !context_.page) return false;
  ILayoutTarget& target = *context_.target;
  const CLayoutPage& page = *context_.page;
  const uint8_t marked = slot.horizontalContinuation || slot.verticalContinuation;
  if (target.GetKind() == kLayoutTargetPptx && marked) {
    if (slot.rowSpan >= 2) cell_->SetRowSpan(slot.rowSpan);
    if (slot.columnSpan >= 2) cell_->SetColumnSpan(slot.columnSpan);
    cell_->SetHorizontalMerge(slot.horizontalContinuation);
    cell_->SetVerticalMerge(slot.verticalContinuation);
    cell_->SetEmpty();
    return true;
  }
  const CPdfiumRect device = page.PageToDeviceRect(cell.GetRect());
  const LayoutRect w = ToLayoutRect(target, device);
  cell_->SetRow(cell.row);
  cell_->SetColumn(cell.column);
  cell_->SetRowSpan(slot.rowSpan);
  cell_->SetColumnSpan(slot.columnSpan);
  cell_->SetHorizontalMerge(slot.horizontalContinuation);
  cell_->SetVerticalMerge(slot.verticalContinuation);
  cell_->SetLeftBorder({w.x1, w.y1, w.x1, w.y2}, borders[0]);
  cell_->SetRightBorder({w.x2, w.y1, w.x2, w.y2}, borders[2]);
  cell_->SetTopBorder({w.x1, w.y1, w.x2, w.y1}, borders[1]);
  cell_->SetBottomBorder({w.x1, w.y2, w.x2, w.y2}, borders[3]);
  cell_->SetBounds(w);
  cell_->ClearLeftMargin();
  cell_->ClearTopMargin();
  cell_->ClearRightMargin();
  cell_->ClearBottomMargin();
  const uint32_t fill = cell.source ? cell.source->fillColor : kNoFill;
  if (fill != kNoFill) {
    cell_->SetFillColor((fill >> 16) & 0xFF, (fill >> 8) & 0xFF, fill & 0xFF);
  }
  const CTextFrame* frame = cell.frame.get();
  // A position below the first row of a merged cell holds no text of its
  // own: the cell's text is written once, at its first row.
  if (!frame || slot.verticalContinuation) {
    cell_->SetEmpty();
    return true;
  }
  cell_->SetVertical(frame->vertical);
  std::shared_ptr<CLineBox> line;
  for (const auto& paragraph : frame->bands) {
    if (!paragraph) continue;
    for (const auto& column : paragraph->columns) {
      if (!column) continue;
      if (!line) {
        line = BuildLineBox(*column, frame, &page, false);
      } else {
        AddWordBoxes(*line, *column, frame, &page);
      }
    }
  }
  if (!line) return true;
  cell_->SetTextRotation(line->rotation);
  line->ExtendBounds(line->zOrder, device);
  CFrameBoxLayout layout(context_, nullptr, cell_, w, true, true);
  // A word processor sets a cell's text below its drawn top border (a
  // Word 97 cell's by a share of it, see kWord97TopBorderShare).
  if (borders[1].drawn) {
    const uint32_t kind = target.GetKind();
    if (kind == kLayoutTargetDocx) layout.printOffset = borders[1].width;
    if (kind == kLayoutTargetWord97) layout.printOffset = kWord97TopBorderShare * borders[1].width;
  }
  layout.LayoutChildren(*line);
  return true;
}

void CTableCellExporter::ExportEmpty() { cell_->SetEmpty(); }
