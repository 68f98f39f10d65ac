#pragma once

// CSheetExporter: the export of laid-out pages to a spreadsheet writer
// (SpreadsheetML, Excel 97) from each page's sheet grid. Mode 0 gives
// every page a sheet of its own (the writer makes an exporter per page);
// mode 1 puts all pages one below the other on one sheet (one exporter
// for the document, carrying the row offset, the object number and the
// merged column widths from page to page). Rows and cells go through the
// row exporter, anchored pictures, shapes and text boxes through their
// jobs, numbered in export order from 1.
//
// The exporter owns the export context (export_context.h) that it passes
// to the jobs: the page, the workbook and the media folder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/export_context.h"

class CLayoutPage;
class CSheetGrid;
class ISheetWriter;
class IWorkbookTarget;
struct CSheetAnchor;

class CSheetExporter {
 public:
  // Mode 0 or 1; an exporter of another mode writes nothing.
  explicit CSheetExporter(uint32_t mode);
  ~CSheetExporter();
  CSheetExporter(const CSheetExporter&) = delete;
  CSheetExporter& operator=(const CSheetExporter&) = delete;

  void SetWorkbook(std::shared_ptr<IWorkbookTarget> workbook) {
    workbook_ = std::move(workbook);
    context_.workbook = workbook_.get();
  }
  void SetMediaFolder(std::wstring folder) { context_.mediaFolder = std::move(folder); }
  // Pictures are handed over as their JPEG bytes in memory
  // (CHeldBytesStream), and no picture file or media folder is made.
  void KeepPicturesInMemory() { context_.picturesInMemory = true; }
  // A picture that shows a JPEG of the source as it is hands over that
  // JPEG's bytes (CPageElement::GetSourceJpeg) in place of an encoding.
  void KeepSourceJpegs() { context_.sourceJpegs = true; }
  // Exports one page; false without a workbook or when a picture file was
  // created but could not be written (a full disk), else true.
  bool ExportPage(CLayoutPage* page);
  // The same with `grid` (null for none) in the place of the page's own
  // grid: the outline a page kept of its grid once it let go of its layout.
  bool ExportPage(CLayoutPage* page, CSheetGrid* grid);
  // Mode 1, after the last page: the merged column widths, or the
  // writer's defaults when there are none. Both need a sheet.
  void WriteColumnWidths();
  void FinishSheet();

  IWorkbookTarget* GetWorkbook() const { return workbook_.get(); }
  ISheetWriter* GetSheet() const { return sheet_.get(); }
  CLayoutPage* GetPage() const { return context_.page; }
  const std::wstring& GetMediaFolder() const { return context_.mediaFolder; }
  uint32_t GetMode() const { return mode_; }
  int32_t GetRowOffset() const { return rowOffset_; }
  uint64_t GetObjectNumber() const { return objectNumber_; }
  const std::vector<float>& GetKeptColumnWidths() const { return keptWidths_; }

  // Merges a page's column widths into the kept ones (mode 1).
  void MergeColumnWidths(const std::vector<float>& pageWidths);

 private:
  void CollectAnchoredObjects();
  bool BeginSheet();
  bool ContinueSheet();
  void WriteMerges();
  void WriteRows();
  void ExportGraphics();
  void ExportTextBoxes();

  std::shared_ptr<IWorkbookTarget> workbook_;
  std::shared_ptr<ISheetWriter> sheet_;
  uint32_t mode_;
  CExportContext context_;
  CSheetGrid* grid_ = nullptr;
  // The current page's picture and drawing anchors, in stacking order.
  std::vector<CSheetAnchor*> anchored_;
  uint64_t objectNumber_ = 1;
  uint64_t largestAnchoredRow_ = 0;
  int32_t rowOffset_ = 0;
  std::vector<float> keptWidths_;
  // Set when a picture file of the page could not be written.
  bool pictureWriteFailed_ = false;
};
