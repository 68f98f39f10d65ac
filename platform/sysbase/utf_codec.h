#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sysbase {

// Strict UTF-32 -> UTF-8. False, with *out cleared, when any unit is a
// surrogate or above 0x10FFFF. Empty input gives true and an empty result.
bool Utf32ToUtf8(const wchar_t* text, size_t length, std::string* out);

// Strict UTF-8 -> UTF-32. False, with *out cleared, on overlong forms,
// encoded surrogates, values above U+10FFFF, stray or missing continuation
// bytes. Empty input gives true and an empty result.
bool Utf8ToUtf32(const char* text, size_t length, std::wstring* out);

// Appends the UTF-8 bytes of `cp` to *out, unchecked: a surrogate gets
// its three bytes, values from 0x10000 four.
void AppendUtf8(uint32_t cp, std::string* out);

// Whether `length` bytes are well-formed UTF-8 that holds at least one
// character above U+007F. *ascii is cleared when any byte is 0x80 or
// above and left alone otherwise, so callers set it to true first and
// learn from it whether the text is pure ASCII. The test is the strict
// decoder's: overlong forms, encoded surrogates and values above
// U+10FFFF are malformed. A length of 0 or less gives !*ascii.
bool IsValidUtf8(const char* bytes, int32_t length, bool* ascii);

}  // namespace sysbase
