#pragma once

// The font layer's conversions between its wide names (UTF-32) and UTF-8:
// an empty result for text that is not valid.

#include <string>
#include <string_view>

#include "api/utf8_conversion.h"

inline std::wstring WideFromUtf8(std::string_view utf8) {
  std::wstring out;
  Utf8ToWide(utf8.data(), utf8.size(), &out);
  return out;
}

inline std::string Utf8FromWide(std::wstring_view wide) {
  std::string out;
  WideToUtf8(wide.data(), wide.size(), &out);
  return out;
}
