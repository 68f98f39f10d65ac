#pragma once

// Conversion between the wide strings of the public interfaces (UTF-32) and
// the UTF-8 used inside. Both take an explicit length (no NUL is measured)
// and give either the whole converted text or an empty one: invalid input
// (a surrogate or a unit above U+10FFFF; malformed UTF-8) gives an empty
// result and no other report.

#include <cstddef>
#include <string>

// Replaces *out with the UTF-8 form of `length` wide units; empty when the
// units are not valid UTF-32. Throws std::length_error when the result
// could not be held by a string.
void WideToUtf8(const wchar_t* text, size_t length, std::string* out);

// Replaces *out with the UTF-32 form of `length` UTF-8 bytes; empty when the
// bytes are not well-formed UTF-8. Throws std::length_error when the result
// could not be held by a string.
void Utf8ToWide(const char* text, size_t length, std::wstring* out);
