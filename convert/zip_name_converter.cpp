#include "convert/zip_name_converter.h"

std::string CZipNameConverter::ToNarrow(const wchar_t* text, size_t length) {
  return names_.MakeUtf8String(text, length);
}

std::wstring CZipNameConverter::ToWide(const char* text, size_t length) {
  return names_.MakeWideString(text, length);
}
