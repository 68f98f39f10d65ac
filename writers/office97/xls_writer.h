#pragma once

// CXlsWriter: the output writer of document object type 12, which turns
// the laid-out pages of a conversion into an Excel 97 workbook and copies it
// into the host's output stream. Each Open starts a fresh export job (with
// a fresh workbook); Save writes the workbook file in the job's
// private folder, copies it to the stream from offset 0 and removes it.
// Every slot catches whatever is thrown inside and answers false.

#include <cstdint>
#include <memory>

#include "api/public/document_writer.h"
#include "layout/model/page_element.h"
#include "writers/office97/office97_writer.h"
#include "writers/office97/xls_export.h"

class CLayoutPage;

namespace office97 {


// The Excel 97 writer's own slots after SetSheetMode.
class IXlsWriter : public ISpreadsheetWriter {
 public:
  // Slot 19. Exports a laid-out page; false without a job.
  virtual bool WriteLayoutPage(CLayoutPage* page, uint32_t reserved) = 0;
  // Slot 20. Saves the job's document and copies it to the output stream;
  // false when there is no stream or job, or any step fails.
  virtual bool CopyToOutput() = 0;
};

class CXlsWriter final : public COffice97Writer<IXlsWriter, CXlsExport> {
 public:
  CXlsWriter();

  // Slot 5: 12.
  uint32_t GetType() override { return 12; }
  // Pictures come encoded as JPEG, as the picture store holds them.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg));
  }
  // Slot 6. A new job for the folder; false when its document cannot be
  // made from the template.
  bool Open(IPdfWideString* path) override;
  // Slots 7 to 9, 19 and 20: COffice97Writer.
  // Slot 18. 1 one sheet for the document, any other value a sheet per
  // page; kept for every later Open. True.
  bool SetSheetMode(uint32_t mode) override;

 private:
  ~CXlsWriter() override = default;
  uint32_t sheetMode_ = 0;
};

// A new Excel 97 writer with one reference for the document-object
// factory; null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewXlsWriter();

}  // namespace office97
