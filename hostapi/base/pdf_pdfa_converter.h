#pragma once

// CPdfPdfAConverter: the public PDF/A object of a loaded document, over
// one CPdfAConverter. A failed conversion puts the document's original
// metadata back.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_converter.h"

class CEngineDocument;

class CPdfPdfAConverter final : public CPdfRefCounted<IPdfPdfAConverter> {
 public:
  explicit CPdfPdfAConverter(CEngineDocument* document) : converter_(document) {}

  uint32_t GetPart() override;
  uint32_t GetConformance() override;
  bool Convert(int32_t part, uint32_t conformance, IPdfProgress* progress) override;
  bool Reset() override;

 private:
  ~CPdfPdfAConverter() override = default;

  CPdfAConverter converter_;
};
