#pragma once

// CRedactionFactory: the factory's redaction object (IPdfFactory slot 12),
// which makes redaction appliers.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_redaction.h"

class CRedactionFactory final : public CPdfRefCounted<IPdfRedactionFactory> {
 public:
  IPdfRedactionApplier* CreateRedactionApplier(uint32_t* reserved) override;
  IPdfRedactionHandler* CreateDocumentHandler(IPdfDocument* document) override;

 private:
  ~CRedactionFactory() override = default;
};

// Slot 12 of the factory: clears the last error and makes the object; null
// with 0x8007000e when memory runs out.
IPdfRedactionFactory* NewRedactionFactory();
