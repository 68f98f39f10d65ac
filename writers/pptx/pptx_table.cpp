/*
 * Writes a table into a graphic frame of the slide. The constructor lays down the whole skeleton,
 * and the later calls look up its elements again and fill them: SetBounds the transform,
 * SetColumnWidths the grid and NewRow the rows. When the frame or the table element is absent,
 * these calls write nothing.
 */
#include "writers/pptx/pptx_table.h"

#include <algorithm>
#include <limits>

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_paragraph.h"
#include "writers/pptx/pptx_table_row.h"
#include "writers/pptx/pptx_text_box.h"
#include "writers/pptx/slide_geometry.h"

namespace {

constexpr char kTableStyle[] = "{2D5ABB26-0587-4C30-8999-92F81FD0307C}";

}  // namespace

CPptxTable::CPptxTable(std::shared_ptr<pml::CGraphicalObjectFrame> frame, std::shared_ptr<ILayoutPage> builder,
                       uint64_t id)
    : frame_(std::move(frame)), builder_(std::move(builder)) {
  if (!frame_ || !frame_->GetNode()) return;
  if (auto nonVisual = frame_->AddNvGraphicFramePr()) {
    if (auto properties = nonVisual->AddCNvPr()) {
      properties->SetId(id);
      properties->SetName(ItemName(L"Table", id));
    }
    if (auto properties = nonVisual->AddCNvGraphicFramePr()) {
      if (auto locks = properties->AddGraphicFrameLocks()) locks->SetNoGrp(true);
    }
    nonVisual->AddNvPr();
  }
  // Left empty here and found again by SetBounds, which does not create a transform itself.
  frame_->AddXfrm();
  auto graphic = frame_->AddGraphic();
  auto table = graphic ? graphic->AddTable() : nullptr;
  if (!table) return;
  if (auto properties = table->AddTblPr()) properties->SetTableStyleId(kTableStyle);
  // The column grid is required; its columns come with SetColumnWidths.
  table->AddChild("a:tblGrid", true);
}

void CPptxTable::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  // bounds_ is stored even when there is no transform to write to.
  if (auto transform = frame_ ? frame_->FindXfrm() : nullptr) SetTransformFromRect(transform.get(), bounds, 0);
}

void CPptxTable::SetColumnWidths(const std::vector<int32_t>& widths) {
  auto graphic = frame_ ? frame_->FindGraphic() : nullptr;
  auto table = graphic ? graphic->FindTable() : nullptr;
  if (!table) return;
  // Columns are appended and earlier ones are not removed, so the widths should be given once, as
  // a full set from left to right.
  for (int32_t width : widths) table->AddGridCol(width);
}

std::shared_ptr<ITableRowTarget> CPptxTable::NewRow() {
  auto graphic = frame_ ? frame_->FindGraphic() : nullptr;
  auto table = graphic ? graphic->FindTable() : nullptr;
  auto row = table ? table->AddTr() : nullptr;
  // The caller gets null rather than a row object without an element to write to.
  if (!row || !row->GetNode()) return nullptr;
  // The row shares the builder with the table, which keeps its own reference for further rows.
  return std::make_shared<CPptxTableRow>(std::move(row), builder_);
}
