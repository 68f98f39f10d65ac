#pragma once

// CHwpxWriter: the output writer of document object type 15, which turns
// the laid-out pages of a conversion into an HWPX document: every page
// flows into the one section as paragraphs, and Save zips the package into
// the host's output stream. Every slot catches whatever is thrown inside
// and answers false.

#include <cstdint>

#include "api/public/document_writer.h"
#include "writers/hwpx/hwpx_writer_document.h"
#include "writers/ooxml/package_writer_base.h"

class CLayoutPage;

namespace hwpx {

class CHwpxPackage;

// The HWPX writer's own slots after the writer interface.
class IHwpxWriter : public IDocumentWriter {
 public:
  // Slot 18. Exports a laid-out page into the section; false before Open
  // or after Close.
  virtual bool WritePageInternal(CLayoutPage* page) = 0;
  // Slot 19. The package; null before a successful Open.
  virtual CHwpxPackage* GetDocument() = 0;
  // Slot 20. Ends the document: the layout target goes, the properties
  // reach the package description.
  virtual void CloseDocument() = 0;
};

class CHwpxWriter final : public CPackageWriterBase<IHwpxWriter, CHwpxWriterDocument> {
 public:
  CHwpxWriter() = default;

  // Slot 5: 15.
  uint32_t GetType() override { return 15; }
  WriterCapabilities Capabilities() override { return WriterCapabilities::Document(); }
  // Slot 6. A new package in a fresh folder inside the folder `path` names
  // (under the temporary folder when it names none); false for a null
  // path, a path that is not a folder, or when the package cannot be made.
  bool Open(IPdfWideString* path) override;
  // Slot 8. CloseDocument, then every part written and the package zipped
  // into the stream; false without a package or a stream, or when a part,
  // the zip or the stream fails.
  bool Save(void* reserved) override;
  // Slot 9. The laid-out page inside a page object, through slot 18.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  bool WritePageInternal(CLayoutPage* page) override;
  CHwpxPackage* GetDocument() override;
  void CloseDocument() override;

 private:
  ~CHwpxWriter() override = default;
};

// A new HWPX writer with one reference for the document-object factory;
// null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewHwpxWriter();

}  // namespace hwpx
