#pragma once

// The text of strings the library hands a host, read as the tests compare
// them: the string is taken over (released once read), "<null>" stands
// for none.

#include <string>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"

namespace vantrel::testing {

inline std::string TakeBytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> held(text);
  return held ? std::string(held->GetString(), held->GetLength()) : "<null>";
}

inline std::wstring TakeWide(IPdfWideString* text) {
  PdfRef<IPdfWideString> held(text);
  return held ? std::wstring(held->GetString(), held->GetLength()) : L"<null>";
}

}  // namespace vantrel::testing
