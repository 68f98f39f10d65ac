#include "api/utf8_conversion.h"

#include <stdexcept>

#include "platform/sysbase/utf_codec.h"

void WideToUtf8(const wchar_t* text, size_t length, std::string* out) {
  // A code point takes at most four UTF-8 bytes, plus room for the NUL.
  if (length > (out->max_size() - 1) / 4) throw std::length_error("WideToUtf8");
  if (!sysbase::Utf32ToUtf8(text, length, out)) out->clear();
}

void Utf8ToWide(const char* text, size_t length, std::wstring* out) {
  if (length >= out->max_size()) throw std::length_error("Utf8ToWide");
  if (!sysbase::Utf8ToUtf32(text, length, out)) out->clear();
}
