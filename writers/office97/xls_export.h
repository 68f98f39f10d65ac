#pragma once

// CXlsExport: the export job of the Excel 97 writer. Its workbook is made
// from the blank workbook; every page goes through layout/export's sheet
// exporter into it (a sheet per page, or one sheet for the document in
// sheet mode 1), and Save writes "tmp.xls" in the job's private folder.

#include <cstdint>
#include <memory>

#include "writers/office97/office97_export.h"

class CSheetExporter;

namespace xls97 {
class CXlsWorkbook;
}

namespace office97 {

class CXlsExport final : public COffice97Export {
 public:
  CXlsExport();
  ~CXlsExport() override;

  bool Initialize() override { return workbook_ != nullptr; }
  bool RunPage(CLayoutPage* page) override;
  // 0 without a workbook, when no file can be made or the save fails.
  int32_t Save() override;

  // 1 one sheet for the document, any other value a sheet per page.
  void SetSheetMode(uint32_t mode) { mode_ = mode == 1 ? 1 : 0; }
  const std::shared_ptr<xls97::CXlsWorkbook>& GetWorkbook() const { return workbook_; }

 private:
  std::shared_ptr<xls97::CXlsWorkbook> workbook_;
  std::shared_ptr<CSheetExporter> keptExporter_;
  uint32_t mode_ = 0;
};

}  // namespace office97
