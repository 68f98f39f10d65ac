/*
 * Feeds laid-out pages to a sheet exporter that writes into one shared workbook. In mode 1 a
 * single exporter is kept across pages and its sheet is finished in Save; otherwise each page gets
 * an exporter of its own. A workbook without a usable stream is dropped in the constructor, and
 * RunPage and Save then fail.
 */
#include "writers/office97/xls_export.h"

#include "api/utf8_conversion.h"
#include "layout/export/sheet_exporter.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/xls/xls_file.h"
#include "writers/office97/xls/xls_workbook.h"

namespace office97 {

CXlsExport::CXlsExport() : workbook_(std::make_shared<xls97::CXlsWorkbook>()) {
  if (!workbook_->GetFile() || !workbook_->GetFile()->workbookStream) workbook_.reset();
}

CXlsExport::~CXlsExport() = default;

bool CXlsExport::RunPage(CLayoutPage* page) {
  if (!workbook_ || !page) return false;
  std::wstring media;
  const std::string& folder = PrivateFolder();
  if (!folder.empty()) Utf8ToWide(folder.data(), folder.size(), &media);
  if (mode_ == 1) {
    if (!keptExporter_) {
      keptExporter_ = std::make_shared<CSheetExporter>(1);
      keptExporter_->SetWorkbook(workbook_);
      keptExporter_->SetMediaFolder(media);
      keptExporter_->KeepSourceJpegs();
    }
    return keptExporter_->ExportPage(page);
  }
  CSheetExporter exporter(0);
  exporter.SetWorkbook(workbook_);
  exporter.SetMediaFolder(media);
  exporter.KeepSourceJpegs();
  return exporter.ExportPage(page);
}

int32_t CXlsExport::Save() {
  if (!workbook_) return 0;
  // The shared sheet's column widths and ending are written only now, when no more pages come, and
  // must be in place before the workbook is saved.
  if (keptExporter_) {
    keptExporter_->WriteColumnWidths();
    keptExporter_->FinishSheet();
    keptExporter_.reset();
  }
  if (const auto& file = workbook_->GetFile()) file->summaryInformation = SummaryStream();
  return SaveNewFile("tmp.xls", [this](const std::shared_ptr<CCompoundStorage>& storage) {
    return workbook_->Save(storage) ? 1 : 0;
  });
}

}  // namespace office97
