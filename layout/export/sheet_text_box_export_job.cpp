/*
 * Fills one sheet text box from the object anchored to a cell. Name, id, bounds and anchor go to
 * the target first, then a text line adds one run per word through the run writer. Page and
 * workbook come from the export context, which is held by reference and has to outlive the job.
 */
#include "layout/export/sheet_text_box_export_job.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layout/export/export_context.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/text_box_run_writer.h"
#include "layout/extract/text_measure.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/sheet/sheet_grid.h"

bool CSheetTextBoxExportJob::ExportTextBox(const CSheetAnchor& record, uint64_t number) {
  if (!record.object || !target_) return false;
  IWorkbookTarget* workbook = context_.workbook;
  if (!workbook) return false;
  target_->SetName(L"TextBox " + std::to_wstring(number));
  target_->SetId(number);
  const CLayoutPage* page = context_.page;
  // Without a page the box still gets its name, id and anchor, but neither bounds nor words, and
  // the result is still true.
  if (page) {
    const CPdfiumRect device = page->PageToDeviceRect(record.object->rect);
    target_->SetBounds({workbook->PointsToDrawingUnits(device.left), workbook->PointsToDrawingUnits(device.bottom),
                        workbook->PointsToDrawingUnits(device.right), workbook->PointsToDrawingUnits(device.top)});
  }
  target_->SetAnchor(record.row, record.column, workbook->PointsToDrawingUnits(record.offsetX),
                     workbook->PointsToDrawingUnits(record.offsetY));
  // The kind check is what makes the downcast valid; an object of another kind gives a box without
  // runs.
  if (page && record.object->GetKind() == LayoutItemKind::kTextLine) {
    WriteTextBoxWords(static_cast<const CTextLine&>(*record.object));
  }
  return true;
}

void CSheetTextBoxExportJob::WriteTextBoxWords(const CTextLine& line) {
  const CLayoutPage* page = context_.page;
  if (!page) return;
  // A word is held back until the next one is seen, because its spaces depend on the gap between
  // the two. Null entries are passed over, so the gap is measured across them.
  const CTextWord* previous = nullptr;
  for (const auto& word : line.words) {
    if (!word) continue;
    if (previous) {
      const float gap = std::fabs(page->PageToDeviceRect(word->rect).left - page->PageToDeviceRect(previous->rect).right);
      WriteTextBoxWord(previous, CountCharFits(previous, gap));
    }
    previous = word.get();
  }
  WriteTextBoxWord(previous, 0);
}

void CSheetTextBoxExportJob::WriteTextBoxWord(const CTextWord* word, int32_t spaces) {
  CTextBoxRunWriter writer(target_->NewRun());
  writer.WriteWord(word, spaces);
}
