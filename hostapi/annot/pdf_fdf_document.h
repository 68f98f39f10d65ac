#pragma once

// CPdfFdfDocument: the public FDF document over a platform FDF document
// (owned; none when empty). The form's FDF import reads the document of
// objects that answer the FDF id through FdfDocumentOf.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_fdf_document.h"

class CPdfiumFdfDocument;

class CPdfFdfDocument final : public CPdfRefCounted<IPdfFdfDocument> {
 public:
  explicit CPdfFdfDocument(std::unique_ptr<CPdfiumFdfDocument> document);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool Load(IPdfStream* stream) override;
  bool Close() override;
  bool Save(IPdfStream* stream) override;
  IPdfWideString* GetTargetPath() override;

  const CPdfiumFdfDocument* GetDocument() const { return document_.get(); }

 private:
  ~CPdfFdfDocument() override;

  std::unique_ptr<CPdfiumFdfDocument> document_;
};

// A new empty object (the factory's); null with 0x8007000e.
IPdfFdfDocument* NewFdfDocument();
// The platform document of one of the library's FDF objects (null when it
// is empty); `known` tells whether the object is the library's.
const CPdfiumFdfDocument* FdfDocumentOf(IPdfFdfDocument* fdf, bool* known);
