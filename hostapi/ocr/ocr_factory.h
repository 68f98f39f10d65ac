#pragma once

// COcrFactory: the OCR factory of the library factory's slot 16. It holds
// nothing: each object it makes loads or shares the OCR engine on its own,
// and may outlive the factory. A session or field recogniser that cannot be
// made answers null and 0xFFFFFFFF.

#include "api/pdf_ref_counted.h"
#include "api/public/ocr_factory.h"

class COcrFactory final : public CPdfRefCounted<IOcrFactory> {
 public:
  COcrFactory() = default;

  // False for every id; the out pointer is left as it was.
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  IOcrSession* CreateSession(uint32_t* result) override;
  void Reserved6() override {}
  IOcrFieldRecognizer* CreateFieldRecognizer(uint32_t* result) override;
  IOcrParamsObject* CreateParams() override;
  uint32_t Reserved9() override { return 0; }

 private:
  ~COcrFactory() override = default;
};

// A new OCR factory with one reference; null when memory runs out. The
// last error is left as it was.
IOcrFactory* NewOcrFactory();
