#pragma once

// CPdfSignatureField: a signature field with its lock, its signature value
// and the placeholder value a host signs into.

#include "hostapi/annot/pdf_field.h"

class CPdfSignatureField final : public CPdfField<IPdfSignatureField, kPdfFieldSignature> {
 public:
  using CPdfField::CPdfField;

  IPdfSignatureFieldLock* GetLock() override;
  IPdfUnknown* ReservedOperation() override;
  IPdfSignature* GetSignature() override;
  // A new V with Contents of `size` "0" characters (at most
  // sig_limits::kMaxSignatureContents) and a ByteRange of 36 spaces.
  IPdfSignature* CreateSignatureValue(uint64_t size) override;
};
