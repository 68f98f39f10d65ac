/*
 * Both directions go through a fresh CUtf8NameConverter, so no state is kept between calls.
 */
#include "writers/ooxml/opc_path_converter.h"

#include "api/utf8_name_converter.h"

std::string COpcPathConverter::ToNarrow(const wchar_t* text, size_t length) {
  return CUtf8NameConverter().MakeUtf8String(text, length);
}

std::wstring COpcPathConverter::ToWide(const char* text, size_t length) {
  return CUtf8NameConverter().MakeWideString(text, length);
}
