#pragma once

// CPdfSignatureField: a signature field. The lock and signature value
// objects are not handed out yet (0x80004001).

#include "pdf/annot/api/pdf_field.h"

class CPdfSignatureField final : public CPdfField<IPdfSignatureField, kPdfFieldSignature> {
 public:
  using CPdfField::CPdfField;

  IPdfSignatureFieldLock* GetLock() override;
  IPdfUnknown* ReservedOperation() override;
  IPdfSignature* GetSignature() override;
  IPdfSignature* CreateSignatureValue(uint64_t size) override;
};

// A push button adds nothing to the field interface.
class CPdfPushButtonField final : public CPdfField<IPdfPushButtonField, kPdfFieldPushButton> {
 public:
  using CPdfField::CPdfField;
};
