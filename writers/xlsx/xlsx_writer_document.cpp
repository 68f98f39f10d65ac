#include "writers/xlsx/xlsx_writer_document.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "api/file_utils.h"
#include "api/worker_threads.h"
#include "api/utf8_conversion.h"
#include "layout/export/sheet_exporter.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/xlsx/xlsx_cell_styles.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_sheet_rows_ahead.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_workbook_part.h"

namespace {

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

// Removes the files directly in `folder` (a folder of our own), following
// no link.
void RemoveFilesIn(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  while (struct dirent* entry = readdir(dir)) {
    if (entry->d_type == DT_REG || entry->d_type == DT_LNK) unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace

CXlsxWriterDocument::~CXlsxWriterDocument() {
  if (mediaFolder_.empty()) return;
  std::string folder = Narrow(mediaFolder_);
  if (!folder.empty()) RemoveDirectoryTree(folder.c_str(), folder.size());
}

bool CXlsxWriterDocument::Open(const std::wstring& folder) {
  std::shared_ptr<CXlsxPackage> package = CreateXlsxPackage(folder);
  if (!package) return false;
  package_ = std::move(package);
  if (auto part = package_->GetWorkbookPart()) SetWorkbookDefaults(part->GetWorkbook());
  workbook_ = std::make_shared<CXlsxWorkbook>(package_);
  ApplySheetMode();
  return true;
}

void CXlsxWriterDocument::SetSheetMode(uint32_t mode) {
  mode_ = mode == 1 ? 1 : 0;
  ApplySheetMode();
}

void CXlsxWriterDocument::ApplySheetMode() {
  if (package_) package_->SetSheetMode(true, mode_);
}

void CXlsxWriterDocument::MakeMediaFolder() {
  if (!mediaFolder_.empty()) return;
  std::string folder;
  if (!CreateTempDirectory(&folder)) return;
  Utf8ToWide(folder.data(), folder.size(), &mediaFolder_);
}

void CXlsxWriterDocument::PreparePage(CLayoutPage& page) const {
  if (mode_ != 0 || WorkerThreadCount() < kWholePagesAheadFromThreads) return;
  page.writerAhead = CXlsxSheetRowsAhead::Build(page);
}

void CXlsxWriterDocument::TakePreparedRows(CLayoutPage* page) {
  auto* rows = page ? dynamic_cast<CXlsxSheetRowsAhead*>(page->writerAhead.get()) : nullptr;
  if (!rows || mode_ != 0 || !rows->Take()) return;
  std::shared_ptr<CXlsxCellStyles> styles = workbook_->GetCellStyles();
  std::shared_ptr<CXlsxFontTable> fonts = workbook_->GetFontTable();
  if (!styles || !fonts) return;
  std::vector<uint32_t> map = rows->Resolve(*styles, *fonts);
  workbook_->SetPendingRows(rows->TakeRows(), std::move(map));
}

bool CXlsxWriterDocument::WritePage(CLayoutPage* page) {
  if (!package_ || !workbook_) return false;
  MakeMediaFolder();
  bool exported = false;
  if (mode_ == 1) {
    if (!keptExporter_) {
      keptExporter_ = std::make_shared<CSheetExporter>(1);
      keptExporter_->SetWorkbook(workbook_);
      keptExporter_->SetMediaFolder(mediaFolder_);
    }
    exported = keptExporter_->ExportPage(page);
  } else {
    TakePreparedRows(page);
    auto exporter = std::make_shared<CSheetExporter>(0);
    exporter->SetWorkbook(workbook_);
    exporter->SetMediaFolder(mediaFolder_);
    exported = exporter->ExportPage(page);
    // Rows no sheet took (the page made none) go with the page.
    workbook_->SetPendingRows({}, {});
  }
  // Every picture was moved or copied into the package when it was handed
  // over; the next page's exporter numbers its files from 1 again.
  if (!mediaFolder_.empty()) RemoveFilesIn(Narrow(mediaFolder_));
  return exported;
}

void CXlsxWriterDocument::Close() {
  if (closed_ || !workbook_) return;
  closed_ = true;
  workbook_->UpdateDocumentProperties();
  if (std::shared_ptr<CXlsxCellStyles> styles = workbook_->GetCellStyles()) styles->Build();
  if (mode_ == 1 && keptExporter_) {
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
