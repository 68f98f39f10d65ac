#pragma once

#include <string>

#include "writers/ooxml/string_converter.h"

// The package's path converter for the zip layer: wide paths to UTF-8 and
// back, empty when a text cannot be converted.
class COpcPathConverter final : public minizpp::IStringConverter {
 public:
  std::string ToNarrow(const wchar_t* text, size_t length) override;
  std::wstring ToWide(const char* text, size_t length) override;
};
