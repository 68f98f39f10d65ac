/*
 * Hands a CFixedPrintDict record to callers as a counted interface object and gets it back again.
 * WrapFixedPrint copies the record into a new object, whose getters and setters clear the last
 * error and then forward to that held record. UnwrapFixedPrint goes the other way, through
 * QueryInterface with kPdfFixedPrintId.
 */
#include "hostapi/annot/pdf_fixed_print.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"

bool CPdfFixedPrint::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfFixedPrintId)) return false;
  // The address given out is that of the member itself, with no reference added, so it is good
  // only while this object lives.
  if (out) *out = &record_;
  return true;
}

PdfMatrix CPdfFixedPrint::GetMatrix() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumMatrix m = record_.GetMatrix();
  return PdfMatrix{m.a, m.b, m.c, m.d, m.e, m.f};
}

bool CPdfFixedPrint::SetMatrix(const PdfMatrix* matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!matrix) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  record_.SetMatrix(CPdfiumMatrix(matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f));
  return true;
}

float CPdfFixedPrint::GetHorizontal() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return record_.GetHorizontalOffset();
}

bool CPdfFixedPrint::SetHorizontal(float value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  record_.SetHorizontalOffset(value);
  return true;
}

float CPdfFixedPrint::GetVertical() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return record_.GetVerticalOffset();
}

bool CPdfFixedPrint::SetVertical(float value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  record_.SetVerticalOffset(value);
  return true;
}

IPdfFixedPrint* WrapFixedPrint(const CFixedPrintDict& record) {
  auto* object = new (std::nothrow) CPdfFixedPrint(record);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CFixedPrintDict UnwrapFixedPrint(IPdfFixedPrint* fixedPrint) {
  void* out = nullptr;
  // A null object, a refused id and a null address all give an empty record, so the cast below
  // runs only on a filled pointer.
  if (!fixedPrint || !fixedPrint->QueryInterface(kPdfFixedPrintId, &out) || !out) return CFixedPrintDict();
  return *static_cast<const CFixedPrintDict*>(out);
}
