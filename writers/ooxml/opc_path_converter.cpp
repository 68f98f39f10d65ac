#include "writers/ooxml/opc_path_converter.h"

#include "api/utf8_conversion.h"

std::string COpcPathConverter::ToNarrow(const wchar_t* text, size_t length) {
  std::string narrow;
  WideToUtf8(text, length, &narrow);
  return narrow;
}

std::wstring COpcPathConverter::ToWide(const char* text, size_t length) {
  std::wstring wide;
  Utf8ToWide(text, length, &wide);
  return wide;
}
