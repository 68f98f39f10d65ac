#pragma once

// CPptxWriter: the output writer of document object type 3, which turns the
// laid-out pages of a conversion into a PowerPoint presentation, one slide
// per page, and zips it into the host's output stream. The conversion task
// opens it on a folder, sets the document properties and the output stream,
// hands it the pages and saves it. Every slot catches whatever is thrown
// inside and answers false.

#include <cstdint>

#include "api/document_properties.h"
#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/page_element.h"
#include "writers/ooxml/package_writer_base.h"
#include "writers/pptx/pptx_writer_document.h"

class CLayoutPage;
class CPptxPackage;

// The PowerPoint writer's own slots after the writer interface.
class IPptxWriter : public IDocumentWriter {
 public:
  // Slot 18. Exports a laid-out page as a slide; false before Open.
  virtual bool WritePageInternal(CLayoutPage* page) = 0;
  // Slot 19. The package; null before a successful Open.
  virtual CPptxPackage* GetDocument() = 0;
  // Slot 20. Ends the presentation (properties, defaults, slide size);
  // named apart from the output sink's Close, which ends the stream.
  virtual void CloseDocument() = 0;
};

class CPptxWriter final : public CPackageWriterBase<IPptxWriter, CPptxWriterDocument>, public IAheadPageWriter {
 public:
  CPptxWriter() = default;

  // Slot 5: 3.
  uint32_t GetType() override { return 3; }
  // The pictures cut from the pages as JPEG.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg));
  }
  // Slot 6. A new package made inside the folder `path` (under the
  // temporary folder when it names none) with the presentation defaults
  // and the stored master, layouts and theme; false for a null path or
  // when the package cannot be made, and the writer then holds no package.
  bool Open(IPdfWideString* path) override;
  // Slot 7 (SetOutputStream), slots 10 to 17 (the document properties)
  // and GetWriterDocument come from CPackageWriterBase.
  // Slot 8. CloseDocument, then every part written and the package zipped
  // into the stream; false without a package or a stream (nothing is then
  // written) or when a part, the zip or the stream fails.
  bool Save(void* reserved) override;
  // Slot 9. The laid-out page inside a page object, through slot 18; false
  // for any other object.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  // Slots 18 to 20.
  bool WritePageInternal(CLayoutPage* page) override;
  CPptxPackage* GetDocument() override;
  void CloseDocument() override;

  // The page's slide built on the caller's thread ahead of its turn
  // (CPptxWriterDocument::PreparePage).
  void PreparePage(CLayoutPage& page) const override;
  // A prepared slide holds all its turn reads, the page box too; true
  // where slides are prepared (CPptxWriterDocument::PreparesSlides).
  bool PreparedPageStandsAlone() const override;

 private:
  ~CPptxWriter() override = default;
};

// A new PowerPoint writer with one reference for the document-object
// factory; null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewPptxWriter();
