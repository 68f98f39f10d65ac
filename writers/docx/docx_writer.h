#pragma once

// CDocxWriter: the output writer of document object type 1, which turns the
// laid-out pages of a conversion into a Word package and zips it into the
// host's output stream. The conversion task opens it on a folder, sets the
// document properties and the output stream, hands it the pages and saves
// it. Every slot catches whatever is thrown inside and answers false.

#include <cstdint>

#include "api/document_properties.h"
#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/page_element.h"
#include "writers/docx/docx_writer_document.h"
#include "writers/ooxml/package_writer_base.h"

class CDocxPackage;
class CLayoutPage;

// The Word writer's own slots after the writer interface.
class IDocxWriter : public IDocumentWriter {
 public:
  // Slot 18. Exports a laid-out page; false without a layout target.
  virtual bool WritePageInternal(CLayoutPage* page, void* reserved) = 0;
  // Slot 19. The package; null before a successful Open.
  virtual CDocxPackage* GetDocument() = 0;
  // Slot 20. Ends the document (page count, document properties); named
  // apart from the output sink's Close, which ends the stream.
  virtual void CloseDocument() = 0;
};

class CDocxWriter final : public CPackageWriterBase<IDocxWriter, CDocxWriterDocument>, public IAheadPageWriter {
 public:
  CDocxWriter() = default;

  // Exports the page on the calling thread into a body of its own
  // (CDocxPageBody), which WritePage then takes in at the page's turn.
  void PreparePage(CLayoutPage& page) const override;
  // The prepared body holds the page's whole export: its own document,
  // pictures and deferred values.
  bool PreparedPageStandsAlone() const override { return true; }

  // Slot 5: 1.
  uint32_t GetType() override { return 1; }
  // Header and footer parts for the running lines; the pictures as JPEG.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg), true);
  }
  // Slot 6. A new package made inside the folder `path` (under the
  // temporary folder when it names none), with the default content; false
  // when its folders cannot be made, and the writer then holds no package.
  bool Open(IPdfWideString* path) override;
  // Slot 7 (SetOutputStream), slots 10 to 17 (the document properties)
  // and GetWriterDocument come from CPackageWriterBase.
  // Slot 8. Close, then every part written and the package zipped into the
  // stream; false without a package or a stream (nothing is then written)
  // or when a part, the zip or the stream fails.
  bool Save(void* reserved) override;
  // Slot 9. The laid-out page inside a page object, through slot 18; false
  // for any other object and until pages have a layout target to reach.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  // Slots 18 to 20.
  bool WritePageInternal(CLayoutPage* page, void* reserved) override;
  CDocxPackage* GetDocument() override;
  void CloseDocument() override;

 private:
  ~CDocxWriter() override = default;
};

// A new Word writer with one reference for the document-object factory;
// null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewDocxWriter();
