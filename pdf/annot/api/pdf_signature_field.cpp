#include "pdf/annot/api/pdf_signature_field.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

namespace {

template <class T>
T* NotBuilt() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

}  // namespace

IPdfSignatureFieldLock* CPdfSignatureField::GetLock() { return NotBuilt<IPdfSignatureFieldLock>(); }
IPdfUnknown* CPdfSignatureField::ReservedOperation() { return NotBuilt<IPdfUnknown>(); }
IPdfSignature* CPdfSignatureField::GetSignature() { return NotBuilt<IPdfSignature>(); }
IPdfSignature* CPdfSignatureField::CreateSignatureValue(uint64_t) { return NotBuilt<IPdfSignature>(); }
