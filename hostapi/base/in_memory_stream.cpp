/*
 * Gives the in-memory streams their shared fixed answers; GetPosition reports the cursor that
 * derived classes move, and a success replaces any earlier error code.
 */
#include "hostapi/base/in_memory_stream.h"

#include "api/last_error.h"

bool CInMemoryStream::IsReadable() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CInMemoryStream::Flush() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return false;
}

bool CInMemoryStream::SetSize(int64_t) {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return false;
}

int64_t CInMemoryStream::GetPosition() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int64_t>(position_);
}
