/*
 * Answers both toggle-off operations with false and kNotSupported, without reading the field or
 * using the value passed.
 */
#include "hostapi/annot/pdf_check_box_field.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

bool CPdfCheckBoxField::CanToggleOff() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return false;
}

bool CPdfCheckBoxField::SetCanToggleOff(bool) {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return false;
}
