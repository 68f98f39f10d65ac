/*
 * Reads and writes a signature field's lock through the record helpers, one pair of methods for
 * the action and one for the locked field names. Nothing is cached: each call looks the lock up
 * again from the shared field record and the document. Each method first sets the last error to
 * success, so afterwards it tells about that call alone. A lock has to exist before names can be
 * read or set, so SetAction with a code other than kPdfSigLockNone comes before SetFields on a
 * field without one.
 */
#include "hostapi/annot/pdf_signature_field_lock.h"

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field_option.h"
#include "hostapi/annot/pdf_field_option.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/sig_field_lock.h"
#include "hostapi/base/pdf_api_limits.h"
#include "hostapi/base/fail.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"

int32_t CPdfSignatureFieldLock::GetAction() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A missing lock is a normal answer here and leaves the last error at success, while GetFields
  // reports the same state as kInvalidOperation.
  if (!field_ || !document_ || !HasSigFieldLock(field_.get())) return kPdfSigLockNone;
  const CSigFieldLockRecord lock = GetSigFieldLock(field_.get(), document_->GetPdfDocument());
  const CPdfiumByteString action = GetLockAction(lock);
  if (action == "Include") return kPdfSigLockInclude;
  if (action == "Exclude") return kPdfSigLockExclude;
  // P counts only together with All: All with P 1 gives kPdfSigLockAllP1, but Include with P 1 has
  // already returned as Include. Any other action text ends as plain All.
  if (action == "All" && lock.dict && lock.dict->GetIntegerFor("P") == 1) return kPdfSigLockAllP1;
  return kPdfSigLockAll;
}

bool CPdfSignatureFieldLock::SetAction(int32_t action) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_ || !document_ || !field_->GetFieldDict()) return Fail(PdfErrorCode::kLoadFailed, false);
  if (action == kPdfSigLockNone) {
    RemoveSigFieldLock(field_.get());
    return true;
  }
  // Unlike in the other methods, no HasSigFieldLock test comes first, so a field without a lock
  // reaches this call too.
  const CSigFieldLockRecord lock = GetSigFieldLock(field_.get(), document_->GetPdfDocument());
  if (!lock.dict) return Fail(PdfErrorCode::kOutOfMemory, false);
  // All is written first and stays for both All codes; Include and Exclude then replace it.
  SetLockAction(lock, CPdfiumByteString("All"));
  if (action == kPdfSigLockInclude) SetLockAction(lock, CPdfiumByteString("Include"));
  if (action == kPdfSigLockExclude) SetLockAction(lock, CPdfiumByteString("Exclude"));
  if (action == kPdfSigLockAllP1) {
    lock.dict->SetNewFor<CPdfiumNumber>("P", 1);
  } else if (action >= kPdfSigLockAll && action <= kPdfSigLockExclude) {
    // A P left by code 4 would keep the lock reading as 4.
    lock.dict->RemoveFor("P");
  }
  return true;
}

IPdfWideStringList* CPdfSignatureFieldLock::GetFields() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!field_ || !document_ || !HasSigFieldLock(field_.get()))
    return Fail<IPdfWideStringList*>(PdfErrorCode::kInvalidOperation, nullptr);
  std::vector<CPdfiumWideString> names;
  GetLockFields(GetSigFieldLock(field_.get(), document_->GetPdfDocument()), &names);
  std::vector<IPdfWideString*> texts;
  for (const CPdfiumWideString& name : names) {
    IPdfWideString* text = NewWideStringFromCString(name.AsView());
    if (!text) {
      // No list has taken these strings yet, so the ones made before the failure are released
      // here.
      for (IPdfWideString* made : texts) made->Release();
      return Fail<IPdfWideStringList*>(PdfErrorCode::kOutOfMemory, nullptr);
    }
    texts.push_back(text);
  }
  IPdfWideStringList* list = NewWideStringList(std::move(texts));
  if (!list) return Fail<IPdfWideStringList*>(PdfErrorCode::kInvalidOperation, nullptr);
  return list;
}

bool CPdfSignatureFieldLock::SetFields(IPdfWideStringList* fields) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!fields || !field_ || !document_ || !HasSigFieldLock(field_.get()))
    return Fail(PdfErrorCode::kNullOutPointer, false);
  IPdfWideStringEnumerator* walk = fields->CreateEnumerator();
  if (!walk) return Fail(PdfErrorCode::kInvalidOperation, false);
  std::vector<CPdfiumWideString> names;
  bool complete = true;
  // At most kMaxListItems names are read. Were the limit 3, steps 0 to 2 would read names and a
  // fourth item, at step 3, would end the walk as incomplete.
  for (uint64_t steps = 0; walk->MoveNext(); ++steps) {
    IPdfWideString* text = steps < pdf_api_limits::kMaxListItems ? walk->GetCurrent() : nullptr;
    if (!text) {
      complete = false;
      break;
    }
    names.emplace_back(ReadWideArgument(text));
    // GetCurrent hands out a reference, given back once the text is in `names`.
    text->Release();
  }
  walk->Release();
  // The lock is written only after a full walk, so a list that is too long or has a null item
  // leaves the old names in place.
  if (!complete) return Fail(PdfErrorCode::kInvalidArgument, false);
  SetLockFields(GetSigFieldLock(field_.get(), document_->GetPdfDocument()), names);
  return true;
}
