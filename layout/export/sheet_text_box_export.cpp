/*
 * Writes a text line as a text box with one run per word, and single words as rich-text runs of a
 * cell. The text box job reaches the workbook and page through a weak reference to the exporter,
 * which must be set before ExportTextBox and still be alive then. Both run writers build their
 * text with the same helper but differ in units and underline codes.
 */
#include "layout/export/sheet_text_box_export.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layout/export/export_geometry.h"
#include "layout/export/limits.h"
#include "layout/export/sheet_exporter.h"
#include "layout/export/sheet_targets.h"
#include "layout/extract/text_measure.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/sheet/sheet_grid.h"

namespace {

std::wstring WordText(const CTextWord& word, int32_t spaces) {
  std::wstring text = word.text;
  // The clamp has to come before the cast, since -1 as size_t would ask for an enormous string.
  text.append(static_cast<size_t>(std::clamp(spaces, 0, kMaxGapSpaces)), L' ');
  return text;
}

}  // namespace

bool CSheetTextBoxExportJob::ExportTextBox(const CSheetAnchor& record, uint64_t number) {
  if (!record.object || !target_) return false;
  auto owner = exporter.lock();
  IWorkbookTarget* workbook = owner ? owner->GetWorkbook() : nullptr;
  if (!workbook) return false;
  target_->SetName(L"TextBox " + std::to_wstring(number));
  target_->SetId(number);
  const CLayoutPage* page = owner->GetPage();
  if (page) {
    const CPdfiumRect device = page->PageToDeviceRect(record.object->rect);
    target_->SetBounds({workbook->PointsToDrawingUnits(device.left), workbook->PointsToDrawingUnits(device.bottom),
                        workbook->PointsToDrawingUnits(device.right), workbook->PointsToDrawingUnits(device.top)});
  }
  // The anchor needs only the workbook, so it is set even without a page, when bounds and words
  // are left out.
  target_->SetAnchor(record.row, record.column, workbook->PointsToDrawingUnits(record.offsetX),
                     workbook->PointsToDrawingUnits(record.offsetY));
  if (page && record.object->GetKind() == LayoutItemKind::kTextLine) {
    WriteTextBoxWords(static_cast<const CTextLine&>(*record.object));
  }
  return true;
}

void CSheetTextBoxExportJob::WriteTextBoxWords(const CTextLine& line) {
  auto owner = exporter.lock();
  const CLayoutPage* page = owner ? owner->GetPage() : nullptr;
  if (!page) return;
  const CTextWord* previous = nullptr;
  for (const auto& word : line.words) {
    if (!word) continue;
    if (previous) {
      // The absolute value makes an overlap count like a gap of the same size.
      const float gap = std::fabs(page->PageToDeviceRect(word->rect).left - page->PageToDeviceRect(previous->rect).right);
      // Each word is written one step late, because its trailing spaces depend on where the next
      // word starts.
      WriteTextBoxWord(previous, CountCharFits(previous, gap));
    }
    previous = word.get();
  }
  // The last word has no gap after it. For a line without words this is null, which WriteWord
  // ignores.
  WriteTextBoxWord(previous, 0);
}

void CSheetTextBoxExportJob::WriteTextBoxWord(const CTextWord* word, int32_t spaces) {
  CTextBoxRunWriter writer(target_->NewRun());
  writer.WriteWord(word, spaces);
}

// Without a run the properties stay null too, so WriteWord's check of the properties covers both.
CTextBoxRunWriter::CTextBoxRunWriter(std::shared_ptr<ISheetTextBoxRun> run) : run_(std::move(run)) {
  if (run_) properties_ = run_->NewRunProperties();
}

void CTextBoxRunWriter::WriteWord(const CTextWord* word, int32_t spaces) {
  if (!word || !properties_) return;
  const std::wstring text = WordText(*word, spaces);
  properties_->SetFontName(word->fontName);
  uint8_t r, g, b;
  if (ColorToRgb(word->textColor, &r, &g, &b)) properties_->SetColor(0, r, g, b);
  properties_->SetBold(word->styleBits & kTextStyleBold);
  // The shift brings the masked italic bit down to 0 or 1.
  properties_->SetItalic((word->styleBits & kTextStyleItalic) >> 1);
  if (word->styleBits & kTextStyleUnderline) properties_->SetUnderline(1);
  // 10.5 points become 1050; any fraction of a hundredth is cut off, not rounded.
  properties_->SetFontSize(TruncateToInt32(static_cast<double>(word->fontSize * 100.0f)));
  run_->AddText(text, 1);
}

// Unlike the text box run, this one takes the size in points, and Commit must come last, once
// format and text are set.
void CCellRunWriter::WriteWordToRun(const CTextWord* word, int32_t spaces) {
  if (!word || !run_) return;
  const std::wstring text = WordText(*word, spaces);
  run_->SetFontName(word->fontName);
  uint8_t r, g, b;
  if (ColorToRgb(word->textColor, &r, &g, &b)) run_->SetColor(r, g, b);
  run_->SetBold(word->styleBits & kTextStyleBold);
  run_->SetItalic((word->styleBits & kTextStyleItalic) >> 1);
  if (word->styleBits & kTextStyleUnderline) run_->SetUnderline(13);
  run_->SetFontSize(word->fontSize);
  run_->SetText(text);
  run_->Commit();
}

void CCellRunWriter::AddLineBreak() {
  if (run_) run_->SetText(L"\n");
}

void CCellRunWriter::AddSpaces(int32_t spaces) {
  // At least one space is written here, so 0 or -3 still gives one, where WordText would add none.
  if (run_) run_->SetText(std::wstring(static_cast<size_t>(std::clamp(spaces, 1, kMaxGapSpaces)), L' '));
}
