#pragma once

// CPagesWriter: the output writer of document object type 8, which turns
// the laid-out pages of a conversion into an Apple Pages '09 XML package:
// every page becomes one page group of floating drawables (text boxes,
// shapes, pictures), and Save completes index.xml and zips the package
// into the host's output stream. Every slot catches whatever is thrown
// inside and answers false.

#include <cstdint>

#include "api/public/document_writer.h"
#include "writers/ooxml/package_writer_base.h"
#include "writers/pages/pages_writer_document.h"

class CLayoutPage;

namespace pages {

class CPagesPackage;

// The Pages writer's own slots after the writer interface.
class IPagesWriter : public IDocumentWriter {
 public:
  // Slot 18. Exports a laid-out page; false before Open or after Close.
  virtual bool WritePageInternal(CLayoutPage* page) = 0;
  // Slot 19. The package; null before a successful Open.
  virtual CPagesPackage* GetDocument() = 0;
  // Slot 20. Drops the layout target; the document is finished by Save.
  virtual void CloseDocument() = 0;
};

class CPagesWriter final : public CPackageWriterBase<IPagesWriter, CPagesWriterDocument> {
 public:
  CPagesWriter() = default;

  // Slot 5: 8.
  uint32_t GetType() override { return 8; }
  WriterCapabilities Capabilities() override { return WriterCapabilities::Document(); }
  // Slot 6. A new package in a fresh folder inside the folder `path` names
  // (under the temporary folder when it names nothing); false for a null
  // path, a path that names a file, or when the package cannot be made.
  bool Open(IPdfWideString* path) override;
  // Slot 8. CloseDocument, then index.xml completed and the package zipped
  // into the stream; false without a package or a stream, on a second
  // call, or when a part file, the zip or the stream fails.
  bool Save(void* reserved) override;
  // Slot 9. The laid-out page inside a page object, through slot 18.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  bool WritePageInternal(CLayoutPage* page) override;
  CPagesPackage* GetDocument() override;
  void CloseDocument() override;

 private:
  ~CPagesWriter() override = default;
};

// A new Pages writer with one reference for the document-object factory;
// null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewPagesWriter();

}  // namespace pages
