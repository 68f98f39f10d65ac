/*
 * Owns the workbook file and gives access to it. Sheets and the style registry work on the file's
 * own stream and globals, so what they add is there when Save writes the workbook.
 */
#include "writers/office97/xls/xls_workbook.h"

#include <algorithm>
#include <cmath>

#include "writers/office97/xls/biff_globals.h"
#include "writers/office97/xls/biff_sheet.h"
#include "writers/office97/xls/xls_file.h"
#include "writers/office97/xls/xls_sheet.h"
#include "writers/office97/xls/xls_style_registry.h"
#include "writers/office97/xls/xls_workbook_stream.h"

namespace xls97 {

CXlsWorkbook::CXlsWorkbook() : file_(std::make_shared<CXlsFile>()) {}

std::shared_ptr<ISheetWriter> CXlsWorkbook::NewSheet() {
  if (!file_ || !file_->workbookStream) return nullptr;
  std::shared_ptr<CBiffSheet> sheet = file_->workbookStream->AddSheet("");
  if (!sheet) return nullptr;
  return std::make_shared<CXlsSheet>(file_, sheet);
}

std::shared_ptr<ICellStyleRegistry> CXlsWorkbook::GetStyleRegistry() {
  // One registry serves all callers; a failed try is not kept, so a later call can still succeed.
  if (registry_) return registry_;
  if (!file_ || !file_->workbookStream || !file_->workbookStream->globals) return nullptr;
  registry_ = std::make_shared<CXlsStyleRegistry>(file_->workbookStream->globals->styles);
  return registry_;
}

int32_t CXlsWorkbook::PointsToDrawingUnits(float points) {
  const double emu = std::round(static_cast<double>(points) * 12700.0);
  if (!std::isfinite(emu)) return 0;
  // At 12,700 units a point, 72 points give 914,400. The clamp comes first because converting a
  // double outside the range of int32_t is undefined.
  return static_cast<int32_t>(std::clamp(emu, -2147483648.0, 2147483647.0));
}

bool CXlsWorkbook::Save(const std::shared_ptr<office97::CCompoundStorage>& output) {
  return file_ && file_->Save(output);
}

}  // namespace xls97
