#pragma once

// CXlsWorkbook: the sheet target of the Excel 97 writer over a workbook
// file made from the stored blank workbook. Each NewSheet adds a sheet
// ("Page1", "Page2", ...); the style registry is made on first request.

#include <cstdint>
#include <memory>

#include "layout/export/sheet_targets.h"

namespace office97 {
class CCompoundStorage;
}

namespace xls97 {

class CXlsFile;
class CXlsStyleRegistry;

class CXlsWorkbook final : public IWorkbookTarget {
 public:
  CXlsWorkbook();

  void CloseWorkbook() override {}
  // Null without a workbook stream or when no sheet can be added.
  std::shared_ptr<ISheetWriter> NewSheet() override;
  // Null without globals.
  std::shared_ptr<ICellStyleRegistry> GetStyleRegistry() override;
  // EMU (12,700 a point), rounded, within 32 bits.
  int32_t PointsToDrawingUnits(float points) override;
  void EndPage() override {}

  // The file's Save; false without a file.
  bool Save(const std::shared_ptr<office97::CCompoundStorage>& output);
  const std::shared_ptr<CXlsFile>& GetFile() const { return file_; }

 private:
  std::shared_ptr<CXlsFile> file_;
  std::shared_ptr<CXlsStyleRegistry> registry_;
};

}  // namespace xls97
