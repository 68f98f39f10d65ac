#include "api/utf8_name_converter.h"

#include "api/utf8_conversion.h"

std::string CUtf8NameConverter::MakeUtf8String(const wchar_t* text, size_t length) {
  std::string result;
  WideToUtf8(text, length, &result);
  return result;
}

std::wstring CUtf8NameConverter::MakeWideString(const char* text, size_t length) {
  std::wstring result;
  Utf8ToWide(text, length, &result);
  return result;
}
