#pragma once

// CXlsxWriterDocument: the working state of one spreadsheet conversion:
// the package, the sheet mode, the workbook the sheet exporters write
// into, and in sheet mode 1 the one exporter that places every page below
// the previous one. The exporters hand pictures over in memory, which the
// package holds until its save.

#include <cstdint>
#include <memory>
#include <string>

class CLayoutPage;
class CSheetExporter;
class CSheetGrid;
class CWriterOutputSink;
class CXlsxPackage;
class CXlsxWorkbook;

class CXlsxWriterDocument {
 public:
  CXlsxWriterDocument() = default;
  // The package removes its working folder.
  ~CXlsxWriterDocument() = default;
  CXlsxWriterDocument(const CXlsxWriterDocument&) = delete;
  CXlsxWriterDocument& operator=(const CXlsxWriterDocument&) = delete;

  // A package inside `folder` with the workbook skeleton and the workbook,
  // streaming its sheets in the stored mode; false (no package) when its
  // folders cannot be made.
  bool Open(const std::wstring& folder);
  // 1 one sheet for the whole document, any other value a sheet per page;
  // applied to the package at once when there is one, else at Open.
  void SetSheetMode(uint32_t mode);
  uint32_t GetSheetMode() const { return mode_; }
  // Exports the page's sheet grid through a sheet exporter (a new one per
  // page in mode 0, the kept one in mode 1); false without a package or
  // workbook. A page whose sheet was built ahead (PreparePage) has its
  // rows and drawing written in place of its own, and its sheet's skeleton
  // exported from the outline it kept of its grid.
  bool WritePage(CLayoutPage* page);
  // Whether PreparePage builds sheets: in sheet mode 0 from
  // kWholePagesAheadFromThreads threads on (WorkerThreadCount).
  bool PreparesSheets() const;
  // When PreparesSheets, the page's sheet built on the caller's thread
  // ahead of the page's turn (CXlsxSheetAhead), kept in the page's
  // `writerAhead`. Reads only the page and the sheet mode, which is set
  // before the first page.
  void PreparePage(CLayoutPage& page) const;
  // The document properties, the style sheet and, in mode 1, the one
  // sheet's column widths and end; once.
  void Close();
  // Close, then every part written and the package zipped into `sink`.
  // False without a package; without a stream in the sink the parts are
  // still written and the answer is false.
  bool Save(CWriterOutputSink* sink);

  CXlsxPackage* GetPackage() const { return package_.get(); }
  std::shared_ptr<CXlsxWorkbook> GetWorkbook() const { return workbook_; }

 private:
  void ApplySheetMode();
  // The page's sheet built ahead: its rows, with the workbook's style
  // indexes of their cells, and its drawing handed to the workbook for the
  // page's sheet; the outline of the page's grid, or null when the page
  // has no sheet built ahead.
  CSheetGrid* TakePreparedSheet(CLayoutPage* page);

  std::shared_ptr<CXlsxPackage> package_;
  uint32_t mode_ = 0;
  std::shared_ptr<CXlsxWorkbook> workbook_;
  std::shared_ptr<CSheetExporter> keptExporter_;
  bool closed_ = false;
};
