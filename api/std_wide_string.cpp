#include "api/std_wide_string.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "api/last_error.h"

namespace {

template <class Object, class View>
Object* NewStringObject(View text) {
  try {
    return new Object(text);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

}  // namespace

IPdfWideString* NewWideStringFromCString(std::wstring_view text) {
  return NewStringObject<CStdWideString>(text);
}

IPdfByteString* NewByteStringFromCString(std::string_view text) {
  return NewStringObject<CStdByteString>(text);
}

std::wstring ReadWideArgument(IPdfWideString* text) {
  if (!text) return {};
  const wchar_t* chars = text->GetString();
  uint32_t length = text->GetLength();
  if (!chars || length == 0) return {};
  if (length == kPdfLengthToNul) return std::wstring(chars, std::wcslen(chars));
  return std::wstring(chars, length);
}

std::string ReadByteArgument(IPdfByteString* text) {
  if (!text) return {};
  const char* chars = text->GetString();
  uint32_t length = text->GetLength();
  if (!chars || length == 0) return {};
  if (length == kPdfLengthToNul) return std::string(chars, std::strlen(chars));
  return std::string(chars, length);
}
