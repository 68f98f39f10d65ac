#pragma once

#include <cstddef>
#include <string>

namespace sysbase {

// Strict UTF-32 -> UTF-8. False, with *out cleared, when any unit is a
// surrogate or above 0x10FFFF. Empty input gives true and an empty result.
bool Utf32ToUtf8(const wchar_t* text, size_t length, std::string* out);

// Strict UTF-8 -> UTF-32. False, with *out cleared, on overlong forms,
// encoded surrogates, values above U+10FFFF, stray or missing continuation
// bytes. Empty input gives true and an empty result.
bool Utf8ToUtf32(const char* text, size_t length, std::wstring* out);

}  // namespace sysbase
