/*
 * Carries a conversion from Open through WritePage for each page to Save, which closes the
 * workbook first. In sheet mode 0 each page gets an exporter of its own and may bring a sheet
 * built ahead on another thread; in mode 1 one kept exporter takes all pages and its sheet is
 * finished in Close. The sheet mode steers all of this, so it has to be settled before the first
 * page.
 */
#include "writers/xlsx/xlsx_writer_document.h"

#include "api/worker_threads.h"
#include "layout/export/sheet_exporter.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "layout/table/sheet/sheet_grid.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/xlsx/xlsx_cell_styles.h"
#include "writers/xlsx/xlsx_drawing_part.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_sheet_ahead.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_workbook_part.h"

bool CXlsxWriterDocument::Open(const std::wstring& folder) {
  // The parts stay in memory until the save: a conversion then makes and
  // removes no file or folder for them.
  std::shared_ptr<CXlsxPackage> package = CreateXlsxPackage(folder, true);
  if (!package) return false;
  // Stored only once it could be made, so a failed Open leaves package_ as it was.
  package_ = std::move(package);
  if (auto part = package_->GetWorkbookPart()) SetWorkbookDefaults(part->GetWorkbook());
  workbook_ = std::make_shared<CXlsxWorkbook>(package_);
  ApplySheetMode();
  return true;
}

void CXlsxWriterDocument::SetSheetMode(uint32_t mode) {
  // Any value but 1 becomes 0, so a mode of 7 gives a sheet per page.
  mode_ = mode == 1 ? 1 : 0;
  ApplySheetMode();
}

void CXlsxWriterDocument::ApplySheetMode() {
  if (package_) package_->SetSheetMode(true, mode_);
}

bool CXlsxWriterDocument::PreparesSheets() const {
  return mode_ == 0 && WorkerThreadCount() >= kWholePagesAheadFromThreads;
}

void CXlsxWriterDocument::PreparePage(CLayoutPage& page) const {
  if (!PreparesSheets()) return;
  page.writerAhead = CXlsxSheetAhead::Build(page);
}

CSheetGrid* CXlsxWriterDocument::TakePreparedSheet(CLayoutPage* page) {
  auto* sheet = page ? dynamic_cast<CXlsxSheetAhead*>(page->writerAhead.get()) : nullptr;
  // Take is asked last, so a sheet is claimed only when the mode allows its use; when it refuses,
  // the page is exported from its own grid.
  if (!sheet || mode_ != 0 || !sheet->Take()) return nullptr;
  std::shared_ptr<CXlsxCellStyles> styles = workbook_->GetCellStyles();
  std::shared_ptr<CXlsxFontTable> fonts = workbook_->GetFontTable();
  // Without the workbook's tables the cells keep the page's own indexes.
  std::vector<uint32_t> map = styles && fonts ? sheet->Resolve(*styles, *fonts) : std::vector<uint32_t>();
  // Handed over before the export, during which the workbook gives it to the page's sheet.
  workbook_->SetPendingSheet(sheet->TakeRows(), std::move(map), sheet->TakeDrawing());
  return sheet->GetOutline();
}

bool CXlsxWriterDocument::WritePage(CLayoutPage* page) {
  if (!package_ || !workbook_) return false;
  bool exported = false;
  if (mode_ == 1) {
    if (!keptExporter_) {
      // Made at the first page and kept, since it has to know where the previous page ended.
      keptExporter_ = std::make_shared<CSheetExporter>(1);
      keptExporter_->SetWorkbook(workbook_);
      keptExporter_->KeepPicturesInMemory();
    }
    exported = keptExporter_->ExportPage(page);
  } else {
    CSheetGrid* outline = TakePreparedSheet(page);
    auto exporter = std::make_shared<CSheetExporter>(0);
    exporter->SetWorkbook(workbook_);
    exporter->KeepPicturesInMemory();
    exported = outline ? exporter->ExportPage(page, outline) : exporter->ExportPage(page);
    // What no sheet took (the page made none) goes with the page.
    workbook_->SetPendingSheet({}, {}, nullptr);
  }
  return exported;
}

void CXlsxWriterDocument::Close() {
  // Save calls this as well, so the flag keeps an earlier explicit Close from being repeated.
  if (closed_ || !workbook_) return;
  closed_ = true;
  workbook_->UpdateDocumentProperties();
  if (std::shared_ptr<CXlsxCellStyles> styles = workbook_->GetCellStyles()) styles->Build();
  if (mode_ == 1 && keptExporter_) {
    // One sheet holds all pages, so its widths are written only after the last of them.
    keptExporter_->WriteColumnWidths();
    keptExporter_->FinishSheet();
  }
}

bool CXlsxWriterDocument::Save(CWriterOutputSink* sink) {
  if (!package_) return false;
  Close();
  if (!sink || !sink->GetStream()) {
    package_->SaveParts();
    return false;
  }
  return package_->SaveToStream(sink);
}
