#pragma once

#include "api/utf8_name_converter.h"
#include "writers/ooxml/string_converter.h"

// Lets the zip layer convert paths with the library's CUtf8NameConverter.
class CZipNameConverter final : public minizpp::IStringConverter {
 public:
  std::string ToNarrow(const wchar_t* text, size_t length) override;
  std::wstring ToWide(const char* text, size_t length) override;

 private:
  CUtf8NameConverter names_;
};
