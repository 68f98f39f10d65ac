#pragma once

// CDocWriter: the output writer of document object type 11, which turns
// the laid-out pages of a conversion into a Word 97 document and copies it
// into the host's output stream. Each Open starts a fresh export job (with
// a fresh Word document); Save writes the document file in the job's
// private folder, copies it to the stream from offset 0 and removes it.
// Every slot catches whatever is thrown inside and answers false.

#include <cstdint>
#include <memory>

#include "api/public/document_writer.h"
#include "writers/office97/doc_export.h"
#include "writers/office97/office97_writer.h"

class CLayoutPage;

namespace office97 {


// The Word 97 writer's own slots after the writer interface.
class IDocWriter : public IDocumentWriter {
 public:
  // Slot 18. Exports a laid-out page; false without a job.
  virtual bool WriteLayoutPage(CLayoutPage* page, uint32_t reserved) = 0;
  // Slot 19. Saves the job's document and copies it to the output stream;
  // false when there is no stream or job, or any step fails.
  virtual bool CopyToOutput() = 0;
};

class CDocWriter final : public COffice97Writer<IDocWriter, CDocExport> {
 public:
  CDocWriter();

  // Slot 5: 11.
  uint32_t GetType() override { return 11; }
  // Running heads and page numbers go into header and footer stories.
  WriterCapabilities Capabilities() override { return WriterCapabilities::Document(-1, true); }
  // Slot 6. A new job for the folder; false when its document cannot be
  // made from the template.
  bool Open(IPdfWideString* path) override { return this->OpenTargetJob(path); }
  // Slots 7 to 9, 18 and 19: COffice97Writer.

 private:
  ~CDocWriter() override = default;
};

// A new Word 97 writer with one reference for the document-object
// factory; null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewDocWriter();

}  // namespace office97
