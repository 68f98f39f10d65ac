#pragma once

// CXlsxWorkbook: the one workbook of a conversion as the sheet exporter
// drives it: new worksheets, the cell style table, EMU for drawing
// positions, and the flush of the sheet written last at every page end;
// at the writer's close it fills the document-property parts with their
// fixed values and the sheet list.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "layout/export/sheet_targets.h"

namespace sml {
class CWorkbook;
}  // namespace sml

class CXlsxCellStyles;
class CXlsxDrawingPart;
class CXlsxFontTable;
class CXlsxPackage;

class CXlsxWorkbook : public IWorkbookTarget {
 public:
  explicit CXlsxWorkbook(std::shared_ptr<CXlsxPackage> package);

  // Slot 0: UpdateDocumentProperties.
  void CloseWorkbook() override { UpdateDocumentProperties(); }
  // Slot 1: a worksheet on a new part named "sheet<n>"; null without a
  // package or part.
  std::shared_ptr<ISheetWriter> NewSheet() override;
  // Slot 2: the workbook's cell style table, made on first use.
  std::shared_ptr<ICellStyleRegistry> GetStyleRegistry() override;
  // Slot 3: PointsToEmu.
  int32_t PointsToDrawingUnits(float points) override { return PointsToEmu(points); }
  // Slot 4: the package's flush of the sheet written last.
  void EndPage() override;

  // app.xml: "Microsoft Excel", security 0, no crop, the sheets as heading
  // pairs and titles (when there are sheets), empty company, the three
  // false flags, version "14.0300"; core.xml: empty creator and last
  // editor, created and modified 2017-09-30T08:42:00Z.
  void UpdateDocumentProperties();
  std::shared_ptr<CXlsxCellStyles> GetCellStyles();
  // points x 12700 in single precision, rounded half away from zero.
  static int32_t PointsToEmu(float points);

  std::shared_ptr<CXlsxFontTable> GetFontTable() const { return fonts_; }
  // A sheet built elsewhere, which the next sheet made takes: its printed
  // rows with their style map (CXlsxWorksheetPart::SetPreparedRows) and
  // its drawing built apart (SetPreparedDrawing), each when there is one.
  // Empty values drop what a sheet did not take.
  void SetPendingSheet(std::vector<char> rows, std::vector<uint32_t> styles,
                       std::shared_ptr<CXlsxDrawingPart> drawing) {
    pendingRows_ = std::move(rows);
    pendingStyles_ = std::move(styles);
    pendingDrawing_ = std::move(drawing);
  }

 private:
  std::shared_ptr<CXlsxPackage> package_;
  std::shared_ptr<CXlsxCellStyles> styles_;
  std::shared_ptr<CXlsxFontTable> fonts_;
  std::vector<char> pendingRows_;
  std::vector<uint32_t> pendingStyles_;
  std::shared_ptr<CXlsxDrawingPart> pendingDrawing_;
};

// The skeleton of a new "workbook": file version, properties, one book
// view, an empty sheet list and the calculation properties.
void SetWorkbookDefaults(const std::shared_ptr<sml::CWorkbook>& workbook);
