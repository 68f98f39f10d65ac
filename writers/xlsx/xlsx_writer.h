#pragma once

// CXlsxWriter: the output writer of document object type 2, which turns the
// laid-out pages of a conversion into an Excel workbook, one sheet per page
// (sheet mode 0) or one sheet for the whole document (mode 1), and zips it
// into the host's output stream. The conversion task opens it on a folder,
// sets the document properties (kept, not written: the workbook's
// properties are fixed) and the output stream, hands it the pages and
// saves it. Every slot catches whatever is thrown inside and answers
// false.

#include <cstdint>

#include "api/document_properties.h"
#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/page_element.h"
#include "writers/ooxml/package_writer_base.h"
#include "writers/xlsx/xlsx_writer_document.h"

class CLayoutPage;
class CXlsxPackage;

// The spreadsheet writer's own slots after SetSheetMode.
class IXlsxWriter : public ISpreadsheetWriter {
 public:
  // Slot 19. Exports a laid-out page; false before Open.
  virtual bool WritePageInternal(CLayoutPage* page) = 0;
  // Slot 20. The package; null before a successful Open.
  virtual CXlsxPackage* GetDocument() = 0;
  // Slot 21. Ends the workbook (properties, styles, the one sheet of mode
  // 1); named apart from the output sink's Close, which ends the stream.
  virtual void CloseDocument() = 0;
};

class CXlsxWriter final : public CPackageWriterBase<IXlsxWriter, CXlsxWriterDocument>, public IAheadPageWriter {
 public:
  CXlsxWriter() = default;

  // Slot 5: 2.
  uint32_t GetType() override { return 2; }
  // The pictures cut from the pages as JPEG.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg));
  }
  // Slot 6. A new package made inside the folder `path` (under the
  // temporary folder when it names none) with the workbook skeleton and
  // the workbook, streaming its sheets; false for a null path or when the
  // package cannot be made, and the writer then holds no package.
  bool Open(IPdfWideString* path) override;
  // Slot 7 (SetOutputStream), slots 10 to 17 (the document properties)
  // and GetWriterDocument come from CPackageWriterBase.
  // Slot 8. CloseDocument, then every part written and the package zipped
  // into the stream; false before Open, without a stream (the parts are
  // written all the same), or when a part, the zip or the stream fails.
  bool Save(void* reserved) override;
  // Slot 9. The laid-out page inside a page object, through slot 19; false
  // for any other object.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  // Slot 18. Stores the sheet mode (1 one sheet, any other value a sheet
  // per page) and applies it; before the first page. True.
  bool SetSheetMode(uint32_t mode) override;
  // Slots 19 to 21.
  bool WritePageInternal(CLayoutPage* page) override;
  CXlsxPackage* GetDocument() override;
  void CloseDocument() override;

  // The page's sheet built on the caller's thread ahead of its turn
  // (CXlsxWriterDocument::PreparePage).
  void PreparePage(CLayoutPage& page) const override;
  // True when the writer builds sheets ahead (PreparesSheets): a page
  // with its sheet built needs nothing else at its turn.
  bool PreparedPageStandsAlone() const override;

 private:
  ~CXlsxWriter() override = default;
};

// A new spreadsheet writer with one reference for the document-object
// factory; null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewXlsxWriter();
