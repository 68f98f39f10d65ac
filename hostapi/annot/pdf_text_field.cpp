/*
 * Passes the length limit and rich text of a text field on to its field record, after checking
 * that form and field are there. Without them the getters return 0 or null and the setters false.
 */
#include "hostapi/annot/pdf_text_field.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/form_field_record.h"
#include "api/std_wide_string.h"

int32_t CPdfTextField::GetMaxLength() {
  if (!Core().HasFormAndField()) return 0;
  return Core().Field()->GetMaxLength();
}

bool CPdfTextField::SetMaxLength(int32_t length) {
  if (!Core().HasFormAndField()) return false;
  // Zero is accepted and passed on; only negative lengths are refused, before the record is
  // touched.
  if (length < 0) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  Core().Field()->SetMaxLength(length);
  return true;
}

IPdfWideString* CPdfTextField::GetRichValue() {
  if (!Core().HasFormAndField()) return nullptr;
  return NewWideStringFromCString(Core().Field()->GetRichValue().AsView());
}

bool CPdfTextField::SetRichValue(IPdfWideString* text) {
  if (!Core().HasFormAndField()) return false;
  if (!text) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  // A refusal by the record itself is reported as kLoadFailed, apart from the null argument above.
  if (!Core().Field()->SetRichValue(CPdfiumWideString(ReadWideArgument(text)))) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}
