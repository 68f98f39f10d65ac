#pragma once

// The checks the annotation slot functions share. Every slot clears the
// last error first; a gone handle answers 0x80131509.

#include <cstdint>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

class CAnnotHandle;

namespace slot_entry {

// False with `code` as the last error.
inline bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// Clears the last error; false with 0x80131509 when the handle is gone.
inline bool Enter(const CAnnotHandle* handle) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return handle || Fail(PdfErrorCode::kInvalidOperation);
}

// False with 0x80070057.
inline bool InvalidArgument() { return Fail(PdfErrorCode::kInvalidArgument); }

// A setter slot: once the handle is checked, `Set` stores `value`; true
// then.
template <auto Set, class Value>
bool SetThrough(CAnnotHandle* handle, Value value) {
  if (!Enter(handle)) return false;
  Set(handle, value);
  return true;
}

}  // namespace slot_entry
