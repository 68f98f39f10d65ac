#include "hostapi/annot/pdf_signature_field.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_signature_field_lock.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_limits.h"
#include "pdf/annot/engine/form_model.h"
#include "hostapi/base/pdf_signature.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

template <class T>
T* Fail(uint32_t code) {
  SetPdfLastError(code);
  return nullptr;
}

}  // namespace

IPdfSignatureFieldLock* CPdfSignatureField::GetLock() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CFormModel* model = Core().Model();
  if (!model || !Core().Field() || !model->GetDocument()) return Fail<IPdfSignatureFieldLock>(PdfErrorCode::kLoadFailed);
  auto* lock = new (std::nothrow) CPdfSignatureFieldLock(Core().SharedField(), model->GetDocument());
  if (!lock) return Fail<IPdfSignatureFieldLock>(PdfErrorCode::kOutOfMemory);
  return lock;
}

IPdfUnknown* CPdfSignatureField::ReservedOperation() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Fail<IPdfUnknown>(PdfErrorCode::kNotImplemented);
}

IPdfSignature* CPdfSignatureField::GetSignature() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CFormModel* model = Core().Model();
  CFormFieldRecord* field = Core().Field();
  CPdfiumDictionary* fieldDict = field && field->GetPlatformField() ? field->GetFieldDict() : nullptr;
  if (!model || !fieldDict) return Fail<IPdfSignature>(PdfErrorCode::kLoadFailed);
  CPdfiumDictionary* value = fieldDict->GetDictFor("V");
  if (!value) return Fail<IPdfSignature>(PdfErrorCode::kNoSignatureValue);
  return NewSignature(value, model->GetDocument());
}

IPdfSignature* CPdfSignatureField::CreateSignatureValue(uint64_t size) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CFormModel* model = Core().Model();
  CFormFieldRecord* field = Core().Field();
  // A host-given length beyond the cap is refused before anything is made.
  if (!model || !field || size == 0 || size > sig_limits::kMaxSignatureContents)
    return Fail<IPdfSignature>(PdfErrorCode::kInvalidArgument);
  CEngineDocument* document = model->GetDocument();
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumDictionary* fieldDict = field->GetPlatformField() ? field->GetFieldDict() : nullptr;
  if (!pdf || !fieldDict) return Fail<IPdfSignature>(PdfErrorCode::kLoadFailed);
  std::unique_ptr<CPdfiumDictionary> value;
  try {
    value = std::make_unique<CPdfiumDictionary>();
    value->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("Sig"));
    value->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("Adobe.PPKLite"));
    value->SetNewFor<CPdfiumName>("SubFilter", CPdfiumByteString("adbe.pkcs7.detached"));
    value->SetNewFor<CPdfiumString>("ByteRange", CPdfiumByteString(std::string(36, ' ')), false);
    value->SetNewFor<CPdfiumString>("Contents", CPdfiumByteString(std::string(static_cast<size_t>(size), '0')),
                                    false);
  } catch (const std::bad_alloc&) {
    return Fail<IPdfSignature>(PdfErrorCode::kOutOfMemory);
  }
  CPdfiumDictionary* stored = value.get();
  if (!pdf->AddIndirectObject(std::move(value))) return Fail<IPdfSignature>(PdfErrorCode::kOutOfMemory);
  fieldDict->SetFor("V", stored, pdf);
  return NewSignature(stored, document);
}
