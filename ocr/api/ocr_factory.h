#pragma once

// COcrFactory: the OCR factory of the library factory's slot 16. It holds
// nothing: each object it makes loads or shares the OCR engine on its own,
// and may outlive the factory. Sessions and field recognisers come from
// makers that their subsystem installs; without one those slots answer
// null and 0xFFFFFFFF.

#include "api/pdf_ref_counted.h"
#include "api/public/ocr_factory.h"

// The makers of the objects that later subsystems provide; an empty maker
// makes nothing.
struct OcrFactoryMakers {
  IOcrSession* (*createSession)() = nullptr;
  IOcrFieldRecognizer* (*createFieldRecognizer)() = nullptr;
};

// Installs the makers every factory uses.
void SetOcrFactoryMakers(const OcrFactoryMakers& makers);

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
